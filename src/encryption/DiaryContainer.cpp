/*
 * Seals a diary's bytes into the container format and opens them again, whole or block by block.
 * Seal completes the header first, because the key check, the checksum and the first block all
 * cover parts of it, and then encrypts the blocks in order. Opening runs the other way: ReadHeader
 * vets sizes and values without a key, KeyFits tries the key, and a BlockOpener decrypts one block
 * after another; Open and OpenInto chain these steps. The secretstream state carries over from
 * block to block, so blocks must be opened in the order they were sealed.
 */
#include "encryption/DiaryContainer.h"

#include <sodium.h>

#include <algorithm>
#include <cstring>

namespace veldrin::container {
namespace {

constexpr unsigned char kMagic[kMagicSize] = {'V', 'E', 'L', 'D', 'R', 'I', 'N', 0x1A};
constexpr unsigned char kArgon2id13 = 1;
constexpr std::size_t kVersionAt = 8;
constexpr std::size_t kKdfAt = 10;
constexpr std::size_t kReservedAt = 11;
constexpr std::size_t kOpsAt = 12;
constexpr std::size_t kMemAt = 16;
constexpr std::size_t kSaltAt = 24;
constexpr std::size_t kBlockSizeAt = 40;
constexpr std::size_t kPlainSizeAt = 44;
constexpr std::size_t kStreamHeaderAt = 52;
constexpr std::size_t kKeyCheckAt = 76;
constexpr std::size_t kChecksumAt = 108;
constexpr std::size_t kHashSize = 32;
// The lower bound also keeps BlockCount from dividing by zero.
constexpr std::uint32_t kMinBlockSize = 1024;
constexpr std::uint32_t kMaxBlockSize = 16u << 20;
// Small enough that the sums in BlockCount and FileSize cannot overflow 64 bits, which is why
// ReadHeader checks the values before it calls FileSize.
constexpr std::uint64_t kMaxPlainSize = 1ull << 48;
// Subkey ids are part of the format: with other numbers, containers already written would no
// longer open.
constexpr std::uint64_t kStreamSubkey = 1;
constexpr std::uint64_t kKeyCheckSubkey = 2;

// The offsets are fixed by the format while these sizes come from libsodium, so a mismatch stops
// the build instead of shifting fields in the file.
static_assert(kStreamHeaderAt + crypto_secretstream_xchacha20poly1305_HEADERBYTES == kKeyCheckAt);
static_assert(kChecksumAt + kHashSize == kHeaderSize);
static_assert(crypto_secretstream_xchacha20poly1305_ABYTES == kBlockOverhead);
static_assert(crypto_secretstream_xchacha20poly1305_KEYBYTES == DiaryKey::kSize);

// Lowest byte first whatever the machine's own order: a 16-bit 0x0102 is stored as 02 01.
template <typename T>
void Put(unsigned char* at, T value) {
    for (std::size_t i = 0; i < sizeof(T); ++i) at[i] = static_cast<unsigned char>(value >> (8 * i));
}

// The inner cast widens the byte to T before the shift, since shifting a plain int by up to 56
// bits would be undefined; the outer one brings a promoted 16-bit value back to T.
template <typename T>
T Get(const unsigned char* at) {
    T value = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i) value |= static_cast<T>(static_cast<T>(at[i]) << (8 * i));
    return value;
}

// Unkeyed, so damage to the header shows before any password is known. Covers bytes 0-107, the key
// check included.
void Checksum(const unsigned char* header, unsigned char* out) {
    crypto_generichash(out, kHashSize, header, kChecksumAt, nullptr, 0);
}

// Covers bytes 0-75, so the secretstream header must already be in place when this is computed.
void KeyCheck(const unsigned char* header, const DiaryKey& key, unsigned char* out) {
    const SecretBytes subkey = key.Subkey(kKeyCheckSubkey);
    crypto_generichash(out, kHashSize, header, kKeyCheckAt, subkey.Data(), subkey.Size());
}

// The secretstream state holds the key while a stream runs: wiped whatever way the stream ends.
struct StreamState {
    crypto_secretstream_xchacha20poly1305_state state;
    ~StreamState() { sodium_memzero(&state, sizeof state); }
};

Damage DamageOf(Damage::Kind kind, std::uint64_t fileSize, std::uint64_t expectedSize) {
    Damage damage;
    damage.kind = kind;
    damage.fileSize = fileSize;
    damage.expectedSize = expectedSize;
    return damage;
}

// Header values that the checksum vouches for but that no version of the format writes.
bool HoldsValidValues(const Header& header, const unsigned char* bytes) {
    return bytes[kKdfAt] == kArgon2id13 && bytes[kReservedAt] == 0 && header.kdf.InRange() &&
           header.blockSize >= kMinBlockSize && header.blockSize <= kMaxBlockSize &&
           header.plainSize <= kMaxPlainSize;
}

// Checks nothing itself: ReadHeader calls it once checksum and version are settled and vets the
// values afterwards. The raw bytes are kept because the key check and the first block are verified
// against them.
Header Parse(const unsigned char* bytes) {
    Header header;
    std::copy(bytes, bytes + kHeaderSize, header.bytes.begin());
    header.kdf.opsLimit = Get<std::uint32_t>(bytes + kOpsAt);
    header.kdf.memLimit = Get<std::uint64_t>(bytes + kMemAt);
    std::copy(bytes + kSaltAt, bytes + kSaltAt + KdfParameters::kSaltSize, header.kdf.salt.begin());
    header.blockSize = Get<std::uint32_t>(bytes + kBlockSizeAt);
    header.plainSize = Get<std::uint64_t>(bytes + kPlainSizeAt);
    return header;
}

}  // namespace

// Rounds up: 150000 plain bytes in blocks of 65536 make 3 blocks. An empty diary still gets one
// block, so that there is a final tag to authenticate its end.
std::uint64_t Header::BlockCount() const { return plainSize == 0 ? 1 : (plainSize + blockSize - 1) / blockSize; }

// For those 150000 bytes: 140 + 150000 + 3 * 17 = 150191. An empty diary takes 157.
std::uint64_t Header::FileSize() const { return kHeaderSize + plainSize + BlockCount() * kBlockOverhead; }

// Every block but the last is full; with 150000 bytes, block 2 starts at 131072 and holds 18928.
// Gives 0 for an empty diary's single block and for blocks past the end.
std::size_t Header::BlockPlainSize(std::uint64_t block) const {
    const std::uint64_t start = block * blockSize;
    return start >= plainSize ? 0 : static_cast<std::size_t>(std::min<std::uint64_t>(blockSize, plainSize - start));
}

// Relies on all earlier blocks being full: with blocks of 65536, block 2 starts at 140 + 2 * 65553
// = 131246.
std::uint64_t Header::BlockOffset(std::uint64_t block) const {
    return kHeaderSize + block * (static_cast<std::uint64_t>(blockSize) + kBlockOverhead);
}

bool HasContainerMagic(Bytes data) {
    return data.size() >= kMagicSize && std::memcmp(data.data(), kMagic, kMagicSize) == 0;
}

std::optional<Header> ReadHeader(Bytes start, std::uint64_t fileSize, Damage& damage) {
    damage = Damage{};
    // Must come first: everything below reads up to kHeaderSize bytes of start without a further
    // length check.
    if (start.size() < kHeaderSize || fileSize < kHeaderSize) {
        damage = DamageOf(Damage::Kind::CutShort, std::min<std::uint64_t>(fileSize, start.size()), 0);
        return std::nullopt;
    }
    const unsigned char* bytes = start.data();
    unsigned char checksum[kHashSize];
    Checksum(bytes, checksum);
    if (!HasContainerMagic(start) || sodium_memcmp(checksum, bytes + kChecksumAt, kHashSize) != 0) {
        damage = DamageOf(Damage::Kind::Header, fileSize, 0);
        return std::nullopt;
    }
    // A newer version is recognised before the other fields are read, since their layout may
    // differ there. The checksum has passed by now, so a flipped bit in the version is not
    // mistaken for a newer format.
    const std::uint16_t version = Get<std::uint16_t>(bytes + kVersionAt);
    if (version > kFormatVersion) {
        damage = DamageOf(Damage::Kind::NewerFormat, fileSize, 0);
        return std::nullopt;
    }
    const Header header = Parse(bytes);
    if (version < kFormatVersion || !HoldsValidValues(header, bytes)) {
        damage = DamageOf(Damage::Kind::Header, fileSize, 0);
        return std::nullopt;
    }
    // From here on the file is known to hold exactly the blocks the header describes, which lets
    // OpenInto cut it up without going out of range.
    const std::uint64_t expected = header.FileSize();
    if (fileSize != expected) {
        damage = DamageOf(fileSize < expected ? Damage::Kind::CutShort : Damage::Kind::TrailingBytes, fileSize, expected);
        return std::nullopt;
    }
    return header;
}

bool KeyFits(const Header& header, const DiaryKey& key) {
    // The key check can match only for a key derived with the same salt and cost, so other
    // parameters settle it without hashing.
    if (!(header.kdf == key.Parameters())) return false;
    unsigned char check[kHashSize];
    KeyCheck(header.bytes.data(), key, check);
    return sodium_memcmp(check, header.bytes.data() + kKeyCheckAt, kHashSize) == 0;
}

std::vector<unsigned char> Seal(Bytes plain, const DiaryKey& key, std::uint32_t blockSize) {
    InitialiseSodium();
    Header header;
    header.kdf = key.Parameters();
    // A block size out of range is adjusted rather than refused, so the header passes
    // HoldsValidValues when it is read back.
    header.blockSize = std::clamp(blockSize, kMinBlockSize, kMaxBlockSize);
    header.plainSize = plain.size();
    unsigned char* bytes = header.bytes.data();
    std::memcpy(bytes, kMagic, kMagicSize);
    Put<std::uint16_t>(bytes + kVersionAt, kFormatVersion);
    bytes[kKdfAt] = kArgon2id13;
    bytes[kReservedAt] = 0;
    Put<std::uint32_t>(bytes + kOpsAt, header.kdf.opsLimit);
    Put<std::uint64_t>(bytes + kMemAt, header.kdf.memLimit);
    std::copy(header.kdf.salt.begin(), header.kdf.salt.end(), bytes + kSaltAt);
    Put<std::uint32_t>(bytes + kBlockSizeAt, header.blockSize);
    Put<std::uint64_t>(bytes + kPlainSizeAt, header.plainSize);
    StreamState stream;
    {
        // The stream key is needed just to start the stream; the inner scope wipes it before the
        // encryption begins.
        const SecretBytes streamKey = key.Subkey(kStreamSubkey);
        crypto_secretstream_xchacha20poly1305_init_push(&stream.state, bytes + kStreamHeaderAt, streamKey.Data());
    }
    // The order matters: init_push has filled in the stream header that the key check covers, and
    // the checksum covers the key check in turn.
    KeyCheck(bytes, key, bytes + kKeyCheckAt);
    Checksum(bytes, bytes + kChecksumAt);

    std::vector<unsigned char> file(header.FileSize());
    std::copy(header.bytes.begin(), header.bytes.end(), file.begin());
    std::size_t in = 0;
    std::size_t out = kHeaderSize;
    const std::uint64_t blocks = header.BlockCount();
    for (std::uint64_t block = 0; block < blocks; ++block) {
        const std::size_t length = std::min<std::size_t>(header.blockSize, plain.size() - in);
        const bool last = block + 1 == blocks;
        // The first block takes the whole header as additional data, so a changed header makes it
        // fail to open. The final tag on the last block marks the true end of the stream.
        crypto_secretstream_xchacha20poly1305_push(
            &stream.state, file.data() + out, nullptr, plain.data() + in, length, block == 0 ? bytes : nullptr,
            block == 0 ? kHeaderSize : 0,
            last ? crypto_secretstream_xchacha20poly1305_TAG_FINAL : crypto_secretstream_xchacha20poly1305_TAG_MESSAGE);
        in += length;
        out += length + kBlockOverhead;
    }
    return file;
}

OpenStatus Open(Bytes file, const DiaryKey& key, SecretBytes& plain, Damage& damage) {
    InitialiseSodium();
    const std::optional<Header> header = ReadHeader(file, file.size(), damage);
    if (!header) return OpenStatus::Damaged;
    if (!KeyFits(*header, key)) return OpenStatus::WrongKey;
    // ReadHeader has matched plainSize to the real file size, so a forged size cannot ask for more
    // memory than the file itself takes.
    SecretBytes opened(header->plainSize);
    const OpenStatus status = OpenInto(file, *header, key, std::span(opened.Data(), opened.Size()), damage);
    // The caller's plain is replaced on success alone; after a wrong key or damage it keeps what
    // it held.
    if (status == OpenStatus::Opened) plain = std::move(opened);
    return status;
}

OpenStatus OpenInto(Bytes file, const Header& header, const DiaryKey& key, std::span<unsigned char> plain,
                    Damage& damage) {
    damage = Damage{};
    // Header and file arrive separately here, so their sizes are compared again before the blocks
    // are cut out of the file.
    if (file.size() != header.FileSize() || plain.size() != header.plainSize) {
        damage = DamageOf(Damage::Kind::Header, file.size(), 0);
        return OpenStatus::Damaged;
    }
    if (!KeyFits(header, key)) return OpenStatus::WrongKey;
    BlockOpener opener(header, key);
    std::size_t out = 0;
    for (std::uint64_t block = 0; block < header.BlockCount(); ++block) {
        const std::size_t length = header.BlockPlainSize(block);
        const auto sealed = file.subspan(static_cast<std::size_t>(header.BlockOffset(block)), length + kBlockOverhead);
        if (!opener.OpenNext(sealed, plain.subspan(out, length), damage)) {
            // Blocks before the failing one are already decrypted in the caller's memory; the
            // whole span is wiped so that no partial diary stays behind.
            sodium_memzero(plain.data(), plain.size());
            return OpenStatus::Damaged;
        }
        out += length;
    }
    return OpenStatus::Opened;
}

// Kept out of the header so that its users need not include libsodium; the destructor wipes the
// stream's key material.
struct BlockOpener::State {
    crypto_secretstream_xchacha20poly1305_state stream;
    bool ready = false;
    ~State() { sodium_memzero(&stream, sizeof stream); }
};

// Keeps a reference to header, which must therefore outlive the opener. If the stream cannot be
// started, ready stays false and OpenNext reports the block as damaged.
BlockOpener::BlockOpener(const Header& header, const DiaryKey& key) : header_(header), state_(std::make_unique<State>()) {
    InitialiseSodium();
    const SecretBytes streamKey = key.Subkey(kStreamSubkey);
    state_->ready = crypto_secretstream_xchacha20poly1305_init_pull(
                        &state_->stream, header.bytes.data() + kStreamHeaderAt, streamKey.Data()) == 0;
}

// Defined here because unique_ptr needs the complete State to destroy it.
BlockOpener::~BlockOpener() = default;

bool BlockOpener::OpenNext(Bytes sealed, std::span<unsigned char> plain, Damage& damage) {
    const std::uint64_t block = next_;
    const std::size_t length = header_.BlockPlainSize(block);
    const bool last = block + 1 == header_.BlockCount();
    unsigned long long got = 0;
    unsigned char tag = 0;
    // The order of the conditions matters: both sizes are checked before the pull writes into
    // plain, and the pull must succeed before its length and tag mean anything. The tag test
    // rejects a stream that ends too early or runs on after its final block.
    const bool authentic =
        state_->ready && !failed_ && !Finished() && sealed.size() == length + kBlockOverhead &&
        plain.size() == length &&
        crypto_secretstream_xchacha20poly1305_pull(&state_->stream, plain.data(), &got, &tag, sealed.data(),
                                                   sealed.size(), block == 0 ? header_.bytes.data() : nullptr,
                                                   block == 0 ? kHeaderSize : 0) == 0 &&
        got == length &&
        tag == (last ? crypto_secretstream_xchacha20poly1305_TAG_FINAL : crypto_secretstream_xchacha20poly1305_TAG_MESSAGE);
    if (!authentic) {
        // Stays set, since the stream cannot continue past a block that failed.
        failed_ = true;
        damage = DamageOf(Damage::Kind::Block, header_.FileSize(), header_.FileSize());
        damage.block = block + 1;
        damage.blocks = header_.BlockCount();
        // Both ends are inclusive: with blocks of 65536, a full second block spans bytes 65693 to
        // 131245.
        damage.firstByte = header_.BlockOffset(block);
        damage.lastByte = damage.firstByte + length + kBlockOverhead - 1;
        return false;
    }
    ++next_;
    return true;
}

}  // namespace veldrin::container
