// The encrypted container: sealed and opened again, told a wrong key from damage, and every kind of
// damage found where it is.
#include "encryption/DiaryContainer.h"
#include "TestKeys.h"

#include <gtest/gtest.h>

#include <sodium.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace veldrin::container {
namespace {

// Seals generated bytes and opens them again: with the right key, with other keys, and after the
// file was changed. Each attempt yields a status, a damage record and the plain bytes, which must
// be empty after a failure. The header can be judged without a key, while a damaged block shows
// only when it is decrypted. Small blocks of 1024 bytes keep files of several blocks short and
// their offsets easy to work out. Many tests use fixed positions in the header and must change
// along with its layout.
constexpr std::uint32_t kBlock = 1024;

// The second term keeps blocks apart. i * 7 alone repeats every 256 bytes, so all blocks of 1024
// would be equal; with i / 251 the first block starts with 0 and the second with 4.
std::vector<unsigned char> Plain(std::size_t size) {
    std::vector<unsigned char> plain(size);
    for (std::size_t i = 0; i < size; ++i) plain[i] = static_cast<unsigned char>(i * 7 + i / 251);
    return plain;
}

// Copies the plain bytes out for comparison. An empty result can mean a failure or an empty diary,
// so callers must look at the status as well.
std::vector<unsigned char> Opened(const std::vector<unsigned char>& file, const DiaryKey& key, OpenStatus& status,
                                  Damage& damage) {
    SecretBytes plain;
    status = Open(file, key, plain, damage);
    return std::vector<unsigned char>(plain.Data(), plain.Data() + plain.Size());
}

TEST(Container, SealedBytesOpenAgainWhateverTheirSizeAgainstTheBlocks) {
    const auto key = test::CheapKey("pw");
    for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{kBlock - 1}, std::size_t{kBlock},
                                   std::size_t{kBlock + 1}, std::size_t{3 * kBlock + 5}}) {
        const std::vector<unsigned char> plain = Plain(size);
        const std::vector<unsigned char> file = Seal(plain, *key, kBlock);
        // Empty input still takes one block. Otherwise the count is rounded up: 1025 bytes give
        // 2048 / 1024 = 2 blocks, and a file of 140 + 1025 + 2 * 17 = 1199 bytes.
        const std::size_t blocks = size == 0 ? 1 : (size + kBlock - 1) / kBlock;
        EXPECT_EQ(file.size(), kHeaderSize + size + blocks * kBlockOverhead) << size;
        EXPECT_TRUE(HasContainerMagic(file));
        OpenStatus status{};
        Damage damage;
        EXPECT_EQ(Opened(file, *key, status, damage), plain) << size;
        EXPECT_EQ(status, OpenStatus::Opened) << size;
        EXPECT_EQ(damage.kind, Damage::Kind::None);
    }
}

TEST(Container, NoPlainByteShowsAndTwoSealsOfTheSameBytesDiffer) {
    const auto key = test::CheapKey("pw");
    const std::string phrase = "Dear diary, the secret phrase";
    std::vector<unsigned char> plain;
    for (int i = 0; i < 100; ++i) plain.insert(plain.end(), phrase.begin(), phrase.end());
    const std::vector<unsigned char> first = Seal(plain, *key, kBlock);
    const std::vector<unsigned char> second = Seal(plain, *key, kBlock);
    // Eight characters of the phrase are enough to look for: a shorter piece also catches text
    // that shows only in part, yet is too long to turn up by chance.
    EXPECT_EQ(std::search(first.begin(), first.end(), phrase.begin(), phrase.begin() + 8), first.end());
    // A fresh stream header each time: the same key never encrypts twice under the same nonce.
    EXPECT_NE(std::vector<unsigned char>(first.begin() + 52, first.begin() + 76),
              std::vector<unsigned char>(second.begin() + 52, second.begin() + 76));
    EXPECT_NE(std::vector<unsigned char>(first.begin() + kHeaderSize, first.end()),
              std::vector<unsigned char>(second.begin() + kHeaderSize, second.end()));
}

TEST(Container, AnotherPasswordOrSaltIsAWrongKeyNotDamage) {
    const auto key = test::CheapKey("right", 1);
    const std::vector<unsigned char> file = Seal(Plain(3000), *key, kBlock);
    // One key differs in the password and one only in the salt. Both must be told apart from
    // damage, or a mistyped password would look like a broken file.
    for (const auto& other : {test::CheapKey("wrong", 1), test::CheapKey("right", 2)}) {
        OpenStatus status{};
        Damage damage;
        EXPECT_TRUE(Opened(file, *other, status, damage).empty());
        EXPECT_EQ(status, OpenStatus::WrongKey);
        EXPECT_EQ(damage.kind, Damage::Kind::None);
    }
    Damage damage;
    const auto header = ReadHeader(file, file.size(), damage);
    ASSERT_TRUE(header);
    // The header alone settles whether a key fits, before any block is decrypted. It also holds
    // the derivation settings and the plain size, readable without the key.
    EXPECT_TRUE(KeyFits(*header, *key));
    EXPECT_FALSE(KeyFits(*header, *test::CheapKey("wrong", 1)));
    EXPECT_EQ(header->kdf, test::CheapKdf(1));
    EXPECT_EQ(header->plainSize, 3000u);
}

// One way to spoil a sealed file and what must be reported for it. Blocks are counted from 1, so 0
// stands for damage that concerns no block.
struct DamageCase {
    const char* what;
    std::function<void(std::vector<unsigned char>&)> change;
    Damage::Kind kind;
    std::uint64_t block = 0;  // for a damaged block: which one of the file's four
};

// Exclusive or changes the byte whatever its value, so the damage is real in every case.
void Flip(std::vector<unsigned char>& file, std::size_t at) { file[at] ^= 0x20; }

// A file of four blocks: 140 header bytes, then blocks of 1041 bytes and a last one of 17 + 5.
TEST(Container, EveryDamageIsFoundAndSaysWhere) {
    const auto key = test::CheapKey("pw");
    const std::vector<unsigned char> sealed = Seal(Plain(3 * kBlock + 5), *key, kBlock);
    // Block n starts at 140 + (n - 1) * 1041, so the last one starts at 3263 and the whole file
    // has 3285 bytes.
    const std::size_t block = kBlock + kBlockOverhead;
    const std::size_t lastStart = kHeaderSize + 3 * block;
    // A flipped header byte breaks the checksum and is reported as header damage, whichever field
    // it hits. Even the changed version is not taken for a newer format, nor the changed key check
    // for a wrong key.
    const std::vector<DamageCase> cases = {
        {"magic", [](auto& f) { Flip(f, 2); }, Damage::Kind::Header},
        {"version", [](auto& f) { Flip(f, 8); }, Damage::Kind::Header},
        {"memory limit", [](auto& f) { Flip(f, 17); }, Damage::Kind::Header},
        {"salt", [](auto& f) { Flip(f, 30); }, Damage::Kind::Header},
        {"plain size", [](auto& f) { Flip(f, 44); }, Damage::Kind::Header},
        {"stream header", [](auto& f) { Flip(f, 60); }, Damage::Kind::Header},
        {"key check", [](auto& f) { Flip(f, 80); }, Damage::Kind::Header},
        {"checksum", [](auto& f) { Flip(f, 139); }, Damage::Kind::Header},
        {"first block's text", [](auto& f) { Flip(f, kHeaderSize + 1); }, Damage::Kind::Block, 1},
        {"second block's tag", [=](auto& f) { Flip(f, kHeaderSize + 2 * block - 3); }, Damage::Kind::Block, 2},
        {"last block's encrypted tag byte", [=](auto& f) { Flip(f, lastStart); }, Damage::Kind::Block, 4},
        {"two blocks swapped",
         [=](auto& f) {
             // Exchanges the second and third blocks. Both are intact and of full size, so only
             // their order is wrong, and it must be noticed at the first one out of place.
             std::swap_ranges(f.begin() + kHeaderSize + block, f.begin() + kHeaderSize + 2 * block,
                              f.begin() + kHeaderSize + 2 * block);
         },
         Damage::Kind::Block, 2},
        {"cut within the header", [](auto& f) { f.resize(100); }, Damage::Kind::CutShort},
        {"cut at a block's end", [=](auto& f) { f.resize(lastStart); }, Damage::Kind::CutShort},
        {"one byte short", [](auto& f) { f.pop_back(); }, Damage::Kind::CutShort},
        {"one byte more", [](auto& f) { f.push_back(0); }, Damage::Kind::TrailingBytes},
    };
    for (const DamageCase& c : cases) {
        std::vector<unsigned char> file = sealed;
        c.change(file);
        OpenStatus status{};
        Damage damage;
        EXPECT_TRUE(Opened(file, *key, status, damage).empty()) << c.what;
        EXPECT_EQ(status, OpenStatus::Damaged) << c.what;
        EXPECT_EQ(damage.kind, c.kind) << c.what;
        EXPECT_EQ(damage.fileSize, file.size()) << c.what;
        if (c.kind == Damage::Kind::Block) {
            EXPECT_EQ(damage.block, c.block) << c.what;
            EXPECT_EQ(damage.blocks, 4u) << c.what;
            // Positions count from 0 and include the last byte: block 2 covers 1181 to 2221, and
            // the short block 4 covers 3263 to 3284.
            EXPECT_EQ(damage.firstByte, kHeaderSize + (c.block - 1) * block) << c.what;
            EXPECT_EQ(damage.lastByte, c.block == 4 ? file.size() - 1 : damage.firstByte + block - 1) << c.what;
        }
        if (c.kind == Damage::Kind::CutShort || c.kind == Damage::Kind::TrailingBytes) {
            // A file cut to 100 bytes has no complete header to tell the plain size, so the
            // expected size is 0. In the other cases it is 3285.
            EXPECT_EQ(damage.expectedSize, file.size() < kHeaderSize ? 0 : sealed.size()) << c.what;
        }
        // What the header alone tells comes before any password is asked.
        Damage early;
        // ReadHeader is given the file's size, so it finds missing or extra bytes as well as a bad
        // header. Block damage is the one kind it cannot see.
        const bool headerTells = c.kind != Damage::Kind::Block;
        EXPECT_EQ(!ReadHeader(file, file.size(), early), headerTells) << c.what;
        if (headerTells) {
            EXPECT_EQ(early, damage) << c.what;
        }
    }
}

// The checksum vouches for the bytes, not for what they say: values no version writes are damage too.
TEST(Container, AHeaderWithAValidChecksumButImpossibleValuesIsDamagedAndANewerVersionIsToldApart) {
    const auto key = test::CheapKey("pw");
    const std::vector<unsigned char> sealed = Seal(Plain(10), *key, kBlock);
    const auto rewritten = [&](std::size_t at, unsigned char value) {
        std::vector<unsigned char> file = sealed;
        file[at] = value;
        // Writes a new checksum of the first 108 bytes into the last 32 of the header. Without it
        // every case would fail at the checksum and the changed value would never be judged.
        crypto_generichash(file.data() + 108, 32, file.data(), 108, nullptr, 0);
        return file;
    };
    struct Case {
        const char* what;
        std::size_t at;
        unsigned char value;
        Damage::Kind kind;
    };
    // Numbers are stored with the lowest byte first. Byte 23 is the top byte of the memory limit,
    // so 0x10 there adds 2^60; clearing byte 41 turns the block size of 1024 into 0.
    const Case cases[] = {
        {"version 0", 8, 0, Damage::Kind::Header},
        {"version 2", 8, 2, Damage::Kind::NewerFormat},
        {"unknown key derivation", 10, 7, Damage::Kind::Header},
        {"memory limit of 2^60 bytes", 23, 0x10, Damage::Kind::Header},
        {"block size below the least", 41, 0, Damage::Kind::Header},
    };
    for (const Case& c : cases) {
        const std::vector<unsigned char> file = rewritten(c.at, c.value);
        SecretBytes plain;
        Damage damage;
        // The right key is used, and a newer version also has the status Damaged; only the kind
        // tells it from a broken header.
        EXPECT_EQ(Open(file, *key, plain, damage), OpenStatus::Damaged) << c.what;
        EXPECT_EQ(damage.kind, c.kind) << c.what;
    }
}

}  // namespace
}  // namespace veldrin::container
