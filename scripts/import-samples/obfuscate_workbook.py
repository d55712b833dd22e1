"""A workbook XOR-obfuscated with the file format's default password, as
Excel 95 (and Excel 97 on request) saves a workbook protected without a
password to open it: no writer at hand does (Apache POI's obfuscates the
globals twice over), so this one obfuscates another writer's workbook, by
[MS-OFFCRYPTO] 2.3.7 and [MS-XLS] 2.2.10, and make-import-samples checks
that LibreOffice reads the same cells from it as from the original.

    python3 obfuscate_workbook.py plain.xls obfuscated.xls

A FILEPASS record goes in after the globals' BOF record; the stream offsets
that follow it (BOUNDSHEET, INDEX, EXTSST) move with it. The data of every
record after it is obfuscated, but for BOF, FILEPASS, INTERFACEHDR and the
sheet's offset in BOUNDSHEET. Only the workbook stream is written, in a
compound document of its own.
"""
import os
import struct
import sys

from xlrd import compdoc

PASSWORD = b"VelvetSweatshop"  # the format's default password
INITIAL_CODE = [0xE1F0, 0x1D0F, 0xCC9C, 0x84C0, 0x110C, 0x0E10, 0xF1CE, 0x313E, 0x1872, 0xE139, 0xD40F, 0x84F9,
                0x280C, 0xA96A, 0x4EC3]
XOR_MATRIX = [
    0xAEFC, 0x4DD9, 0x9BB2, 0x2745, 0x4E8A, 0x9D14, 0x2A09, 0x7B61, 0xF6C2, 0xFDA5, 0xEB6B, 0xC6F7, 0x9DCF, 0x2BBF,
    0x4563, 0x8AC6, 0x05AD, 0x0B5A, 0x16B4, 0x2D68, 0x5AD0, 0x0375, 0x06EA, 0x0DD4, 0x1BA8, 0x3750, 0x6EA0, 0xDD40,
    0xD849, 0xA0B3, 0x5147, 0xA28E, 0x553D, 0xAA7A, 0x44D5, 0x6F45, 0xDE8A, 0xAD35, 0x4A4B, 0x9496, 0x390D, 0x721A,
    0xEB23, 0xC667, 0x9CEF, 0x29FF, 0x53FE, 0xA7FC, 0x5FD9, 0x47D3, 0x8FA6, 0x0F6D, 0x1EDA, 0x3DB4, 0x7B68, 0xF6D0,
    0xB861, 0x60E3, 0xC1C6, 0x93AD, 0x377B, 0x6EF6, 0xDDEC, 0x45A0, 0x8B40, 0x06A1, 0x0D42, 0x1A84, 0x3508, 0x6A10,
    0xAA51, 0x4483, 0x8906, 0x022D, 0x045A, 0x08B4, 0x1168, 0x76B4, 0xED68, 0xCAF1, 0x85C3, 0x1BA7, 0x374E, 0x6E9C,
    0x3730, 0x6E60, 0xDCC0, 0xA9A1, 0x4363, 0x86C6, 0x1DAD, 0x3331, 0x6662, 0xCCC4, 0x89A9, 0x0373, 0x06E6, 0x0DCC,
    0x1021, 0x2042, 0x4084, 0x8108, 0x1231, 0x2462, 0x48C4]
PAD = [0xBB, 0xFF, 0xFF, 0xBA, 0xFF, 0xFF, 0xB9, 0x80, 0x00, 0xBE, 0x0F, 0x00, 0xBF, 0x0F, 0x00]
PLAIN = {0x0809, 0x002F, 0x00E1, 0x0194, 0x0195, 0x0196, 0x0138}
BOUNDSHEET, INDEX, EXTSST = 0x0085, 0x020B, 0x00FF


def xor_key(password):
    key = INITIAL_CODE[len(password) - 1]
    element = 0x68
    for char in reversed(password):
        for _ in range(7):
            if char & 0x40:
                key ^= XOR_MATRIX[element]
            char = (char << 1) & 0xFF
            element -= 1
    return key


def verifier(password):
    v = 0
    for byte in reversed(bytes([len(password)]) + password):
        v = (((v >> 14) & 1) | ((v << 1) & 0x7FFF)) ^ byte
    return v ^ 0xCE4B


def ror(b, n):
    return ((b >> n) | (b << (8 - n))) & 0xFF


def rol(b, n):
    return ror(b, 8 - n)


def xor_array(password, key):
    padded = list(password) + PAD[:16 - len(password)]
    return [ror(padded[i] ^ (key >> 8 if i % 2 else key & 0xFF), 1) for i in range(16)]


def records(stream):
    at = 0
    while at + 4 <= len(stream):
        kind, size = struct.unpack_from("<HH", stream, at)
        yield at, kind, size
        at += 4 + size


def obfuscated(stream):
    biff8 = struct.unpack_from("<H", stream, 4)[0] == 0x0600
    key = xor_key(PASSWORD)
    body = (struct.pack("<H", 0) if biff8 else b"") + struct.pack("<HH", key, verifier(PASSWORD))
    bof_end = 4 + struct.unpack_from("<H", stream, 2)[0]
    out = bytearray(stream[:bof_end] + struct.pack("<HH", 0x002F, len(body)) + body + stream[bof_end:])
    moved = 4 + len(body)

    def shift(at):
        struct.pack_into("<I", out, at, struct.unpack_from("<I", out, at)[0] + moved)

    array = xor_array(PASSWORD, key)
    for at, kind, size in list(records(bytes(out)))[2:]:
        data = at + 4
        if kind == BOUNDSHEET:
            shift(data)
        elif kind == INDEX:
            head = 16 if biff8 else 12
            if biff8:
                shift(data + 12)  # the DEFCOLWIDTH record's place
            for entry in range(data + head, data + size, 4):
                shift(entry)
        elif kind == EXTSST:
            for entry in range(data + 2, data + size, 8):
                shift(entry)
        if kind in PLAIN:
            continue
        for p in range(data + (4 if kind == BOUNDSHEET else 0), data + size):
            out[p] = rol(out[p], 5) ^ array[(p + size) % 16]
    return bytes(out), biff8


def compound_document(name, stream):
    """One stream in a compound document of 512-byte sectors, large enough to keep out of the small-stream area."""
    stream = stream + bytes(max(0, 4096 - len(stream)))
    stream += bytes(-len(stream) % 512)
    sectors = len(stream) // 512
    fat_sectors = 1
    while fat_sectors * 128 < sectors + 1 + fat_sectors:
        fat_sectors += 1
    assert fat_sectors <= 109
    end, free, fat_mark = 0xFFFFFFFE, 0xFFFFFFFF, 0xFFFFFFFD
    # FAT sectors, then the directory, then the stream.
    fat = [fat_mark] * fat_sectors + [end]
    first = fat_sectors + 1
    fat += [first + i + 1 if i + 1 < sectors else end for i in range(sectors)]
    fat += [free] * (fat_sectors * 128 - len(fat))
    header = bytearray(512)
    header[0:8] = b"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"
    struct.pack_into("<HHHHH", header, 0x18, 0x3E, 3, 0xFFFE, 9, 6)
    # FAT sectors, directory, transaction, small-stream cutoff, small FAT, DIFAT.
    struct.pack_into("<IIIIIIII", header, 0x2C, fat_sectors, fat_sectors, 0, 4096, end, 0, end, 0)
    for i in range(109):
        struct.pack_into("<I", header, 0x4C + 4 * i, i if i < fat_sectors else free)

    def entry(entry_name, kind, child, start, size):
        e = bytearray(128)
        encoded = entry_name.encode("utf-16-le")
        e[:len(encoded)] = encoded
        struct.pack_into("<HBB", e, 0x40, len(encoded) + 2, kind, 1)
        struct.pack_into("<III", e, 0x44, free, free, child)
        struct.pack_into("<II", e, 0x74, start, size)
        return e

    unused = bytearray(128)
    struct.pack_into("<III", unused, 0x44, free, free, free)
    directory = entry("Root Entry", 5, 1, end, 0) + entry(name, 2, free, first, len(stream)) + unused * 2
    return bytes(header) + struct.pack("<%dI" % len(fat), *fat) + bytes(directory) + stream


def main(source, target):
    document = compdoc.CompDoc(open(source, "rb").read(), logfile=open(os.devnull, "w"))
    stream = document.get_named_stream("Workbook") or document.get_named_stream("Book")
    out, biff8 = obfuscated(stream)
    with open(target, "wb") as f:
        f.write(compound_document("Workbook" if biff8 else "Book", out))


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
