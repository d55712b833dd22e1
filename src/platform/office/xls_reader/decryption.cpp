#include "platform/office/xls_reader/decryption.h"

#include "platform/office/xls_reader/little_endian.h"
#include "platform/office/xls_reader/record_rules.h"

#include <nettle/arcfour.h>
#include <nettle/md5.h>
#include <nettle/sha1.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <initializer_list>
#include <string_view>

namespace xls {

namespace {
using namespace record_type;
using sheet_protocol::SheetRefusal;

// The password the file format prescribes for a workbook that opens without
// one: a published constant of the format, not a secret.
constexpr std::string_view kDefaultPassword = "VelvetSweatshop";

// Records whose data is never encrypted: BOF, FILEPASS, INTERFACEHDR,
// USREXCL, FILELOCK, RRDINFO and RRDHEAD.
bool writtenPlain(uint16_t type)
{
    switch (type) {
    case kBof: case kFilePass: case 0x00E1: case 0x0194: case 0x0195: case 0x0196: case 0x0138: return true;
    default: return false;
    }
}

// Calls part(from, to, recordSize) for the encrypted bytes of each record
// from `at` on: its data, but for the records written plain and the first
// four bytes of BOUNDSHEET (the sheet's place in the stream). Headers are
// never encrypted.
template <class Part>
void forEachEncrypted(Bytes stream, size_t at, Part part)
{
    while (at <= stream.size() && stream.size() - at >= 4) {
        const uint16_t type = u16(stream.data() + at), size = u16(stream.data() + at + 2);
        const size_t data = at + 4, end = std::min(stream.size(), data + size);
        const size_t from = type == kBoundSheet ? std::min(end, data + 4) : data;
        if (!writtenPlain(type) && from < end) part(from, end, size);
        at = end;
    }
}

// ---- RC4, keyed anew for each 1024-byte block of the stream

enum class Hash { Md5, Sha1 };
constexpr size_t kMaxDigest = SHA1_DIGEST_SIZE;

size_t digestSize(Hash h) { return h == Hash::Md5 ? MD5_DIGEST_SIZE : SHA1_DIGEST_SIZE; }

void digest(Hash h, std::initializer_list<Bytes> parts, uint8_t* out)
{
    if (h == Hash::Md5) {
        md5_ctx c;
        md5_init(&c);
        for (Bytes p : parts) md5_update(&c, p.size(), p.data());
        md5_digest(&c, MD5_DIGEST_SIZE, out);
    } else {
        sha1_ctx c;
        sha1_init(&c);
        for (Bytes p : parts) sha1_update(&c, p.size(), p.data());
        sha1_digest(&c, SHA1_DIGEST_SIZE, out);
    }
}

// The password as UTF-16LE, as the RC4 keys are made from it.
std::array<uint8_t, 2 * kDefaultPassword.size()> passwordUtf16()
{
    std::array<uint8_t, 2 * kDefaultPassword.size()> out{};
    for (size_t i = 0; i < kDefaultPassword.size(); ++i) out[2 * i] = uint8_t(kDefaultPassword[i]);
    return out;
}

// A block's key: the hash of a value made from the password and of the
// block's number, cut to the key's length; a 40-bit CryptoAPI key goes to
// RC4 with zero bytes after it, 128 bits in all.
struct KeyDerivation {
    Hash hash;
    std::array<uint8_t, kMaxDigest> base{};
    size_t baseSize = 0;
    size_t keySize = 16;
    size_t rc4KeySize = 16;

    void keystream(uint32_t block, uint8_t* out, size_t n) const
    {
        const uint8_t number[4] = {uint8_t(block), uint8_t(block >> 8), uint8_t(block >> 16), uint8_t(block >> 24)};
        uint8_t hashed[kMaxDigest];
        digest(hash, {Bytes(base.data(), baseSize), Bytes(number, 4)}, hashed);
        uint8_t key[16] = {};
        std::memcpy(key, hashed, keySize);
        arcfour_ctx rc4;
        arcfour_set_key(&rc4, rc4KeySize, key);
        std::memset(out, 0, n);
        arcfour_crypt(&rc4, n, out, out);
    }
};

// The password is right when the verifier, decrypted with the first block's
// key, hashes to the verifier's hash that follows it in the same keystream.
bool verifies(const KeyDerivation& d, Bytes verifier, Bytes verifierHash)
{
    uint8_t keystream[16 + kMaxDigest], plain[16 + kMaxDigest], hashed[kMaxDigest];
    const size_t n = verifier.size() + verifierHash.size();
    d.keystream(0, keystream, n);
    for (size_t i = 0; i < n; ++i)
        plain[i] = keystream[i] ^ (i < verifier.size() ? verifier[i] : verifierHash[i - verifier.size()]);
    digest(d.hash, {Bytes(plain, verifier.size())}, hashed);
    return std::memcmp(hashed, plain + verifier.size(), verifierHash.size()) == 0;
}

void decryptRc4(std::vector<uint8_t>& stream, size_t from, const KeyDerivation& d)
{
    constexpr size_t kBlock = 1024;
    std::array<uint8_t, kBlock> keystream;
    size_t block = SIZE_MAX;
    // The keystream runs over the stream as a whole: over the headers and the
    // bytes written plain too.
    forEachEncrypted(stream, from, [&](size_t at, size_t end, uint16_t) {
        for (; at < end; ++at) {
            if (at / kBlock != block) {
                block = at / kBlock;
                d.keystream(uint32_t(block), keystream.data(), kBlock);
            }
            stream[at] ^= keystream[at % kBlock];
        }
    });
}

// RC4 of Excel 97/2000: MD5 of the password, then of its first five bytes
// with the salt sixteen times over.
std::optional<SheetRefusal> decryptRc4Md5(RecordReader& in, std::vector<uint8_t>& stream, size_t from)
{
    uint8_t salt[16], verifier[16], verifierHash[16];
    if (!in.take(16, salt) || !in.take(16, verifier) || !in.take(16, verifierHash)) return SheetRefusal::Damaged;
    const auto password = passwordUtf16();
    uint8_t h0[MD5_DIGEST_SIZE];
    digest(Hash::Md5, {password}, h0);
    std::array<uint8_t, 16 * (5 + sizeof salt)> repeated;
    for (size_t i = 0; i < repeated.size(); i += 5 + sizeof salt) {
        std::memcpy(&repeated[i], h0, 5);
        std::memcpy(&repeated[i + 5], salt, sizeof salt);
    }
    KeyDerivation d{Hash::Md5};
    uint8_t h1[MD5_DIGEST_SIZE];
    digest(Hash::Md5, {repeated}, h1);
    std::memcpy(d.base.data(), h1, 5);
    d.baseSize = 5;
    if (!verifies(d, verifier, verifierHash)) return SheetRefusal::Protected;
    decryptRc4(stream, from, d);
    return std::nullopt;
}

// RC4 CryptoAPI of Excel 2002 on: SHA-1 of the salt and the password; the
// header names the algorithms and the key's length.
std::optional<SheetRefusal> decryptRc4Sha1(RecordReader& in, std::vector<uint8_t>& stream, size_t from)
{
    constexpr uint32_t kFlagAes = 0x20, kRc4 = 0x6801, kSha1 = 0x8004;
    uint32_t outerFlags, headerSize, flags, sizeExtra, algorithm, hashAlgorithm, keyBits;
    if (!in.u32(outerFlags) || !in.u32(headerSize) || headerSize < 20 || !in.u32(flags) || !in.u32(sizeExtra)
        || !in.u32(algorithm) || !in.u32(hashAlgorithm) || !in.u32(keyBits) || !in.take(headerSize - 20))
        return SheetRefusal::Damaged;
    uint32_t saltSize, hashSize;
    uint8_t salt[16], verifier[16], verifierHash[SHA1_DIGEST_SIZE];
    if (!in.u32(saltSize) || saltSize != sizeof salt || !in.take(16, salt) || !in.take(16, verifier)
        || !in.u32(hashSize) || hashSize != sizeof verifierHash || !in.take(hashSize, verifierHash))
        return SheetRefusal::Damaged;
    const bool rc4 = algorithm == kRc4 || (algorithm == 0 && !(flags & kFlagAes));
    if (!rc4 || (hashAlgorithm != kSha1 && hashAlgorithm != 0)) return SheetRefusal::Protected;
    if (keyBits == 0) keyBits = 40;
    if (keyBits < 40 || keyBits > 128 || keyBits % 8 != 0) return SheetRefusal::Damaged;
    KeyDerivation d{Hash::Sha1};
    digest(Hash::Sha1, {Bytes(salt), passwordUtf16()}, d.base.data());
    d.baseSize = SHA1_DIGEST_SIZE;
    d.keySize = keyBits / 8;
    d.rc4KeySize = keyBits == 40 ? 16 : d.keySize;
    if (!verifies(d, verifier, verifierHash)) return SheetRefusal::Protected;
    decryptRc4(stream, from, d);
    return std::nullopt;
}

// ---- XOR obfuscation

uint8_t rotateRight(uint8_t b, int n) { return uint8_t(b >> n | b << (8 - n)); }

// The 16-bit key: for each bit of the password's characters (the last
// character first, its lowest bit first), a register stepped on; the
// register's value joins the key where the bit is set, and the register's
// value after as many steps from all ones ends it.
uint16_t xorKey(std::string_view password)
{
    auto step = [](uint16_t r) {
        r = uint16_t(r << 1 | r >> 15);
        return (r & 1) ? uint16_t(r ^ 0x1020) : r;
    };
    uint16_t key = 0, reg = 0x8000, last = 0xFFFF;
    for (auto c = password.rbegin(); c != password.rend(); ++c) {
        for (int bit = 0; bit < 8; ++bit) {
            reg = step(reg);
            last = step(last);
            if ((uint8_t(*c) & 0x7F) >> bit & 1) key ^= reg;
        }
    }
    return key ^ last;
}

// The password's verifier (the hash that sheets' passwords are kept by too):
// its characters from the last, each time the whole rotated left in 15 bits.
uint16_t passwordVerifier(std::string_view password)
{
    uint16_t v = 0;
    for (auto c = password.rbegin(); c != password.rend(); ++c) {
        v ^= uint8_t(*c);
        v = uint16_t((v << 1 | v >> 14) & 0x7FFF);
    }
    return uint16_t(v ^ password.size() ^ 0xCE4B);
}

// Each byte of a record's data is XORed with one of 16 bytes made from the
// password (padded to 16 bytes) and the key, then rotated. The first byte
// takes the one that the stream position of the record's end points at.
std::optional<SheetRefusal> decryptXor(RecordReader& in, std::vector<uint8_t>& stream, size_t from)
{
    constexpr uint8_t kPad[] = {0xBB, 0xFF, 0xFF, 0xBA, 0xFF, 0xFF, 0xB9, 0x80, 0x00, 0xBE, 0x0F, 0x00, 0xBF, 0x0F, 0x00};
    static_assert(kDefaultPassword.size() + sizeof kPad >= 16);
    uint16_t key, verifier;
    if (!in.u16(key) || !in.u16(verifier)) return SheetRefusal::Damaged;
    if (key != xorKey(kDefaultPassword) || verifier != passwordVerifier(kDefaultPassword)) return SheetRefusal::Protected;
    std::array<uint8_t, 16> mask;
    for (size_t i = 0; i < mask.size(); ++i) {
        const uint8_t p = i < kDefaultPassword.size() ? uint8_t(kDefaultPassword[i]) : kPad[i - kDefaultPassword.size()];
        mask[i] = rotateRight(uint8_t(p ^ (i % 2 ? key >> 8 : key & 0xFF)), 1);
    }
    forEachEncrypted(stream, from, [&](size_t at, size_t end, uint16_t size) {
        for (; at < end; ++at) stream[at] = rotateRight(uint8_t(stream[at] ^ mask[(at + size) % 16]), 5);
    });
    return std::nullopt;
}
} // namespace

std::optional<SheetRefusal> decryptWorkbookStream(Bytes stream, size_t filePassAt, Biff biff, std::vector<uint8_t>& out)
{
    if (filePassAt > stream.size() || stream.size() - filePassAt < 4) return SheetRefusal::Damaged;
    const size_t size = u16(stream.data() + filePassAt + 2), from = filePassAt + 4 + size;
    if (from > stream.size()) return SheetRefusal::Damaged;
    const Record filePass{kFilePass, stream.subspan(filePassAt + 4, size), {}};
    RecordReader in(filePass);
    out.assign(stream.begin(), stream.end());
    if (biff == Biff::Five) return decryptXor(in, out, from); // Excel 95 knows nothing else
    uint16_t type, major, minor;
    if (!in.u16(type)) return SheetRefusal::Damaged;
    if (type == 0) return decryptXor(in, out, from);
    if (type != 1) return SheetRefusal::Damaged;
    if (!in.u16(major) || !in.u16(minor)) return SheetRefusal::Damaged;
    if (major == 1 && minor == 1) return decryptRc4Md5(in, out, from);
    if (major >= 2 && major <= 4 && minor == 2) return decryptRc4Sha1(in, out, from);
    return SheetRefusal::Protected; // an encryption of its own, not known here
}

} // namespace xls
