// The file of an encrypted diary: a short plain header, then the diary's SQLite database, encrypted and
// authenticated in blocks (XChaCha20-Poly1305, libsodium's secretstream). All numbers little-endian.
//
//   offset  size  field
//        0     8  magic "VELDRIN" 0x1A
//        8     2  format version (1)
//       10     1  key derivation (1: Argon2id 1.3)
//       11     1  reserved (0)
//       12     4  Argon2id operations limit
//       16     8  Argon2id memory limit in bytes
//       24    16  salt
//       40     4  block size: plain bytes per block (the last block may hold fewer)
//       44     8  plain size: bytes of the database
//       52    24  secretstream header
//       76    32  key check: BLAKE2b of bytes 0-75 keyed with a subkey of the diary's key
//      108    32  checksum: BLAKE2b of bytes 0-107
//      140        blocks, each its plain bytes + 17; the first authenticates the header too, the last is
//                 tagged final
//
// The checksum tells a damaged header from a wrong password, the key check a wrong password from a
// damaged block; the sizes in the header tell a cut or lengthened file before any password is asked.
// Later format versions keep the magic, the version and the checksum where they are.
#pragma once

#include "encryption/DiaryKey.h"
#include "encryption/SecretBytes.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace veldrin::container {

inline constexpr std::size_t kHeaderSize = 140;
inline constexpr std::size_t kMagicSize = 8;
inline constexpr std::uint16_t kFormatVersion = 1;
inline constexpr std::uint32_t kDefaultBlockSize = 64 * 1024;
inline constexpr std::size_t kBlockOverhead = 17;

using Bytes = std::span<const unsigned char>;

// What is wrong with a container, and where.
struct Damage {
    enum class Kind {
        None,
        Header,        // the header is not intact (or holds values no version wrote)
        NewerFormat,   // a format version this program does not know
        CutShort,      // the file ends early: fileSize of expectedSize bytes (0: within the header)
        TrailingBytes, // bytes follow the last block: fileSize of expectedSize bytes
        Block,         // block of blocks (counted from 1), bytes firstByte to lastByte of the file, fails its check
    };
    Kind kind = Kind::None;
    std::uint64_t fileSize = 0;
    std::uint64_t expectedSize = 0;
    std::uint64_t block = 0;
    std::uint64_t blocks = 0;
    std::uint64_t firstByte = 0;
    std::uint64_t lastByte = 0;

    friend bool operator==(const Damage&, const Damage&) = default;
};

struct Header {
    KdfParameters kdf;
    std::uint32_t blockSize = kDefaultBlockSize;
    std::uint64_t plainSize = 0;
    std::array<unsigned char, kHeaderSize> bytes{};

    std::uint64_t BlockCount() const;
    // Plain bytes of block (counted from 0), and where its sealed bytes start in the file.
    std::size_t BlockPlainSize(std::uint64_t block) const;
    std::uint64_t BlockOffset(std::uint64_t block) const;
    // The size of the whole file this header describes.
    std::uint64_t FileSize() const;
};

// True when data begins with the magic of a container (a plain diary begins with SQLite's).
bool HasContainerMagic(Bytes data);

// Reads the header from the first bytes of a file of fileSize bytes; nothing, with damage set, when the
// header is damaged, of a newer format or the file's size does not match it.
std::optional<Header> ReadHeader(Bytes start, std::uint64_t fileSize, Damage& damage);

// True when key is the one the header was sealed with.
bool KeyFits(const Header& header, const DiaryKey& key);

// plain, sealed with key in blocks of blockSize bytes.
std::vector<unsigned char> Seal(Bytes plain, const DiaryKey& key, std::uint32_t blockSize = kDefaultBlockSize);

enum class OpenStatus { Opened, WrongKey, Damaged };

// Opens a whole container with key: the plain bytes go to plain. Damaged also for a damaged header or a
// file whose size does not fit it.
OpenStatus Open(Bytes file, const DiaryKey& key, SecretBytes& plain, Damage& damage);

// The same into memory of the caller's: header is the file's (ReadHeader), plain holds its plainSize bytes.
OpenStatus OpenInto(Bytes file, const Header& header, const DiaryKey& key, std::span<unsigned char> plain,
                    Damage& damage);

// Opens a container block after block, as its file is read, for a caller that holds the whole file nowhere.
class BlockOpener {
public:
    // header is the file's, checked by ReadHeader; key must fit it (KeyFits).
    BlockOpener(const Header& header, const DiaryKey& key);
    ~BlockOpener();
    BlockOpener(const BlockOpener&) = delete;
    BlockOpener& operator=(const BlockOpener&) = delete;

    // Opens the next block: sealed holds its header.BlockPlainSize + 17 bytes, plain receives its plain
    // bytes. False, with damage set, when the block fails its check (it, and every later one, is not opened).
    bool OpenNext(Bytes sealed, std::span<unsigned char> plain, Damage& damage);
    bool Finished() const { return next_ == header_.BlockCount(); }

private:
    struct State;
    const Header& header_;
    std::unique_ptr<State> state_;
    std::uint64_t next_ = 0;
    bool failed_ = false;
};

}  // namespace veldrin::container
