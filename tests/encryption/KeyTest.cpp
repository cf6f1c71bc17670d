// Key derivation, locked secrets and the strength hint.
#include "encryption/DiaryKey.h"
#include "encryption/PasswordStrength.h"
#include "encryption/SecretBytes.h"
#include "TestKeys.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace veldrin {
namespace {

using test::CheapKdf;

// Checks that the key made from a password follows from the password and the derivation parameters
// alone, and that parameters beyond the limits yield no key at all. The derived key then hands out
// numbered subkeys as secret buffers. Those buffers are tested by themselves for what a move, a
// shrink and a comparison do to their bytes. The last test pins the strength grade of sample
// passwords.
TEST(DiaryKeys, TheSamePasswordAndParametersGiveTheSameKeyAndAnyDifferenceAnother) {
    const auto key = DiaryKey::Derive(SecretBytes::CopyOf("correct horse"), CheapKdf(1));
    ASSERT_TRUE(key);
    EXPECT_TRUE(key->SameAs(*DiaryKey::Derive(SecretBytes::CopyOf("correct horse"), CheapKdf(1))));
    EXPECT_FALSE(key->SameAs(*DiaryKey::Derive(SecretBytes::CopyOf("correct horsf"), CheapKdf(1))));
    EXPECT_FALSE(key->SameAs(*DiaryKey::Derive(SecretBytes::CopyOf("correct horse"), CheapKdf(2))));
    // Only opsLimit departs from the parameters of the first key, so a different result here can
    // come only from the cost.
    KdfParameters costlier = CheapKdf(1);
    costlier.opsLimit = 2;
    EXPECT_FALSE(key->SameAs(*DiaryKey::Derive(SecretBytes::CopyOf("correct horse"), costlier)));
}

TEST(DiaryKeys, SubkeysDifferByUseAndFromEachOther) {
    const auto key = test::CheapKey("pw");
    const SecretBytes one = key->Subkey(1);
    const SecretBytes two = key->Subkey(2);
    EXPECT_EQ(one.Size(), DiaryKey::kSize);
    EXPECT_FALSE(SecretsEqual(one, two));
    // Asking for number 1 again, after number 2 has been handed out, must give the same bytes: a
    // subkey depends on the key and its number, not on earlier calls.
    EXPECT_TRUE(SecretsEqual(one, key->Subkey(1)));
}

TEST(DiaryKeys, FreshParametersHaveTheDefaultCostAndARandomSalt) {
    const KdfParameters a = KdfParameters::Fresh();
    const KdfParameters b = KdfParameters::Fresh();
    EXPECT_EQ(a.opsLimit, KdfParameters::kDefaultOpsLimit);
    EXPECT_EQ(a.memLimit, KdfParameters::kDefaultMemLimit);
    EXPECT_NE(a.salt, b.salt);
    EXPECT_TRUE(a.InRange());
}

TEST(DiaryKeys, ParametersOutOfRangeAreRefusedBeforeAnyWork) {
    KdfParameters tooMuchMemory = CheapKdf();
    tooMuchMemory.memLimit = KdfParameters::kMaxMemLimit + 1;
    KdfParameters tooManyPasses = CheapKdf();
    tooManyPasses.opsLimit = KdfParameters::kMaxOpsLimit + 1;
    KdfParameters noPass = CheapKdf();
    noPass.opsLimit = 0;
    for (const KdfParameters& parameters : {tooMuchMemory, tooManyPasses, noPass}) {
        EXPECT_FALSE(parameters.InRange());
        EXPECT_FALSE(DiaryKey::Derive(SecretBytes::CopyOf("pw"), parameters));
    }
}

TEST(SecretBytes, MovesLeaveNothingBehindAndShrinkingWipesTheTail) {
    SecretBytes secret = SecretBytes::CopyOf("abcdef");
    SecretBytes moved = std::move(secret);
    // Reading the moved-from object is intended: being empty with a null pointer is part of what a
    // move promises.
    EXPECT_TRUE(secret.Empty());
    EXPECT_EQ(secret.Data(), nullptr);
    ASSERT_EQ(moved.Size(), 6u);
    EXPECT_EQ(std::memcmp(moved.Data(), "abcdef", 6), 0);
    // The pointer is kept from before the shrink so that all six old bytes can be read afterwards:
    // "ab" stays and the four behind it must be zero. The explicit length 6 keeps std::string from
    // stopping at the first zero.
    unsigned char* data = moved.Data();
    moved.Shrink(2);
    EXPECT_EQ(moved.Size(), 2u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(data), 6), std::string("ab\0\0\0\0", 6));
    // A size above the current one is ignored: 2 stays 2.
    moved.Shrink(10);
    EXPECT_EQ(moved.Size(), 2u);
}

TEST(SecretBytes, EqualityNeedsTheSameBytesAndLength) {
    EXPECT_TRUE(SecretsEqual(SecretBytes::CopyOf("abc"), SecretBytes::CopyOf("abc")));
    EXPECT_FALSE(SecretsEqual(SecretBytes::CopyOf("abc"), SecretBytes::CopyOf("abd")));
    EXPECT_FALSE(SecretsEqual(SecretBytes::CopyOf("abc"), SecretBytes::CopyOf("abcd")));
    EXPECT_TRUE(SecretsEqual(SecretBytes(), SecretBytes::CopyOf("")));
}

TEST(PasswordStrengthHint, GrowsFromCommonWordsToLongRandomPhrases) {
    struct Case {
        const char* password;
        PasswordStrength expected;
    };
    // Mixing kinds of characters does not lift a grade by itself: "Sommer2024!" has a capital,
    // digits and a sign in 11 characters and stays Weak, while "blue tiger 42" reaches Fair.
    const Case cases[] = {
        {"", PasswordStrength::Weak},
        {"password", PasswordStrength::Weak},
        {"qwerty123", PasswordStrength::Weak},
        {"Sommer2024!", PasswordStrength::Weak},
        {"blue tiger 42", PasswordStrength::Fair},
        {"Hexagon-Tundra-Pickle", PasswordStrength::Good},
        {"7hL#q2vZ!mW9xR4&kP", PasswordStrength::Strong},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EstimatePasswordStrength(SecretBytes::CopyOf(c.password)), c.expected) << c.password;
}

}  // namespace
}  // namespace veldrin
