/*
 * Checks the base library's encoders, digests, patterns, files and text helpers against published
 * vectors, the system's gzip and hand-made broken input. The tests stand alone; those that need
 * the disk take a folder from TempFolder and remove it at their end.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "base/Base64.h"
#include "base/Crypto.h"
#include "base/Error.h"
#include "base/File.h"
#include "base/Gzip.h"
#include "base/Regex.h"
#include "base/Text.h"

namespace sol {
namespace {

std::string TempFolder() {
    // The process id keeps test processes running at the same time out of each other's folders.
    auto folder = std::filesystem::temp_directory_path() / ("sol-base-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    return folder.string();
}

// Returns what the command wrote to standard output. A pipe that cannot be opened gives an empty
// text, and the exit status is not reported, so callers must judge by the output.
std::string Shell(const std::string& command) {
    std::string out;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return out;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        out.append(buffer, n);
    ::pclose(pipe);
    return out;
}

TEST(Gzip, FixedHeaderAndTheSystemGzipAgree) {
    std::string text = "Grüße, 你好! " + std::string(3000, 'x');
    Bytes packed = Gzip::Compress(ToBytes(text), {0x20028619, 255});
    // The time given appears in bytes 4 to 7, lowest byte first: 0x20028619 becomes 19 86 02 20.
    // The 255 is the last header byte, 0xff.
    const Bytes header = {0x1f, 0x8b, 0x08, 0x00, 0x19, 0x86, 0x02, 0x20, 0x00, 0xff};
    EXPECT_EQ(Bytes(packed.begin(), packed.begin() + 10), header);
    auto folder = TempFolder();
    File::Write(folder + "/ours.gz", ToText(packed));
    // Each direction is checked against the other program, since a round trip through our own code
    // alone would miss an error made alike on both sides.
    EXPECT_EQ(Shell("gzip -dc " + folder + "/ours.gz"), text);
    File::Write(folder + "/theirs.txt", text);
    Shell("gzip -9 -c " + folder + "/theirs.txt > " + folder + "/theirs.gz");
    EXPECT_EQ(ToText(Gzip::Decompress(ToBytes(File::Read(folder + "/theirs.gz")))), text);
    EXPECT_TRUE(Gzip::Decompress(Gzip::Compress({})).empty());
    std::filesystem::remove_all(folder);
}

TEST(Gzip, BrokenInputIsRejected) {
    Bytes packed = Gzip::Compress(ToBytes("hello hello hello"));
    // A gzip stream ends in eight bytes, a checksum and a length of four each, so taking five away
    // leaves the trailer incomplete.
    Bytes cut(packed.begin(), packed.end() - 5);
    EXPECT_THROW(Gzip::Decompress(cut), ParseError);
    Bytes wrongSum = packed;
    // The sixth byte from the end belongs to the checksum, which fills the eighth to the fifth.
    // The packed data and the length stay right, so only the checksum comparison can fail.
    wrongSum[wrongSum.size() - 6] ^= 0xff;
    EXPECT_THROW(Gzip::Decompress(wrongSum), ParseError);
    EXPECT_THROW(Gzip::Decompress(ToBytes("plain text, not gzip at all")), ParseError);
}

TEST(Base64, RoundTripsAndRejectsBadText) {
    // Lengths 0 to 6 cover each remainder by three, and so no padding, one sign and two signs.
    for (std::string text : {"", "f", "fo", "foo", "foob", "fooba", "foobar"}) {
        EXPECT_EQ(ToText(Base64::Decode(Base64::Encode(text))), text);
    }
    EXPECT_EQ(Base64::Encode(std::string_view("foobar")), "Zm9vYmFy");
    EXPECT_EQ(Base64::Encode(std::string_view("fo")), "Zm8=");
    // Line breaks and spaces inside the text are skipped. The three rejected texts below have a
    // missing padding sign, padding before the end and a character outside the alphabet.
    EXPECT_EQ(ToText(Base64::Decode("Zm9v\nYm Fy")), "foobar");
    EXPECT_THROW(Base64::Decode("Zm8"), ParseError);
    EXPECT_THROW(Base64::Decode("Zm=8"), ParseError);
    EXPECT_THROW(Base64::Decode("Zm9*"), ParseError);
}

TEST(Crypto, KnownDigestsAndAesRoundTrips) {
    EXPECT_EQ(Crypto::Hex(Crypto::Sha256("abc")), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(Crypto::Hex(Crypto::Md5(ToBytes(""))), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Crypto::Hex(Crypto::Sha1(ToBytes("abc"))), "a9993e364706816aba3e25717850c26c9cd0d89d");
    // FIPS-197 example vector for AES-128.
    Bytes key = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0a, 0x0b, 0x0c, 0x0d, 0x0e, 0x0f};
    Bytes plain = {0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99, 0xaa, 0xbb, 0xcc, 0xdd, 0xee, 0xff};
    // One 16-byte block in ECB mode without padding gives the bare cipher output, which is what
    // the published vector lists.
    auto block = Crypto::AesEncrypt(plain, key, {}, Crypto::CipherMode::ECB, Crypto::Padding::None);
    EXPECT_EQ(Crypto::Hex(block), "69c4e0d86a7b0430d8cdb78070b4c55a");
    Bytes iv(16, 7);
    for (auto padding : {Crypto::Padding::PKCS7, Crypto::Padding::ANSIX923, Crypto::Padding::ISO10126}) {
        auto sealed = Crypto::AesEncrypt(ToBytes("seventeen bytes!!"), key, iv, Crypto::CipherMode::CBC, padding);
        // The text has 17 bytes, one more than a block, so each padding scheme must fill it up to
        // two blocks, 32 bytes.
        EXPECT_EQ(sealed.size(), 32u);
        EXPECT_EQ(ToText(Crypto::AesDecrypt(sealed, key, iv, Crypto::CipherMode::CBC, padding)), "seventeen bytes!!");
    }
    auto sealed = Crypto::AesEncrypt(ToBytes("secret"), key, iv);
    Bytes otherKey(16, 1);
    EXPECT_THROW(Crypto::AesDecrypt(sealed, otherKey, iv), Error);
    // AES keys have 16, 24 or 32 bytes, so 15 must be refused.
    EXPECT_THROW(Crypto::AesEncrypt(plain, Bytes(15), iv), ArgumentError);
    // RFC 6070 vector.
    EXPECT_EQ(Crypto::Hex(Crypto::Pbkdf2Sha1("password", ToBytes("salt"), 2, 20)),
              "ea6c014dc72d6f8ccd1ed92ace1d41f0d8de8957");
}

TEST(Regex, NamedGroupsAndUtf8Classes) {
    // The class group is greedy and may hold dots, while the method group may not, so the split
    // falls at the last dot before the bracket.
    Regex frame(R"((?<class>[^\s]+)\.(?<method>[^\s\.]+)\s?\(.*\))");
    auto match = frame.Search("at Game.Board.Deal (int n)");
    ASSERT_TRUE(match);
    EXPECT_EQ(match->Group("class"), "Game.Board");
    EXPECT_EQ(match->Group("method"), "Deal");
    // A name the pattern does not have gives no value, and so does the optional group below when
    // it took no part in the match.
    EXPECT_FALSE(match->Group("file"));
    Regex optional("a(?<b>b)?c");
    EXPECT_FALSE(optional.Search("ac")->Group("b"));
    // The range of Chinese characters only works if pattern and text are read as whole characters,
    // not as UTF-8 bytes.
    Regex name("^[一-龥a-zA-Z0-9]+$");
    EXPECT_TRUE(name.IsMatch("玩家One1"));
    EXPECT_FALSE(name.IsMatch("a_b"));
    EXPECT_FALSE(name.IsMatch(""));
    EXPECT_EQ(Regex("\\d+").FindAll("a1b22c333").size(), 3u);
    // The pattern matches the empty text at positions 0, 1 and 2. The search has to step on after
    // an empty match or it would never end.
    EXPECT_EQ(Regex("x*").FindAll("ab").size(), 3u);
    EXPECT_THROW(Regex("(unclosed"), ParseError);
}

TEST(File, AtomicWriteReplacesWholeOrLeavesTheOld) {
    auto folder = TempFolder();
    std::string path = folder + "/store.dat";
    File::WriteAtomic(path, "old");
    File::WriteAtomic(path, "new content");
    EXPECT_EQ(File::Read(path), "new content");
    // A write that cannot create its temporary file fails and keeps the old file.
    std::filesystem::create_directory(path + ".tmp" + std::to_string(::getpid()));
    // The directory made above occupies the temporary file's name, so the write fails before the
    // old file is touched.
    EXPECT_THROW(File::WriteAtomic(path, "lost"), IoError);
    EXPECT_EQ(File::Read(path), "new content");
    EXPECT_FALSE(File::TryRead(folder + "/missing"));
    EXPECT_THROW(File::Read(folder + "/missing"), IoError);
    // Only store.dat counts; the directory standing in the way is not listed as a file.
    EXPECT_EQ(File::ListFiles(folder).size(), 1u);
    std::filesystem::remove_all(folder);
}

TEST(Text, SplitsTrimsAndDecodesUtf8) {
    EXPECT_EQ(Utf8::Split("a,,b", ','), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(Utf8::Split(",a,,b,", ',', false), (std::vector<std::string>{"a", "b"}));
    // Splitting an empty text still gives one empty piece, not an empty list.
    EXPECT_EQ(Utf8::Split("", ','), (std::vector<std::string>{""}));
    // The ideographic space U+3000 is trimmed like the ASCII blanks.
    EXPECT_EQ(Utf8::Trim("\u3000 x \t"), "x");
    // The emoji lies beyond U+FFFF and takes two UTF-16 units, the other two characters one each.
    EXPECT_EQ(Utf8::Utf16Length("a😀你"), 4u);
    // The literal is split because a hex escape would otherwise take the following b as another
    // digit.
    EXPECT_EQ(Utf8::Sanitize("a\xff"
                             "b"),
              "a\uFFFD"
              "b");
    // One replacement for each ill-formed piece: a character cut short is one piece, however
    // many of its bytes arrived; a byte that can start or continue nothing is a piece of its own.
    const std::pair<std::string, std::string> pieces[] = {
        {"\xE2\x82", "\uFFFD"},
        {"\xE2\x82"
         "a",
         "\uFFFD"
         "a"},
        {"\xF0\x9F\x98", "\uFFFD"},
        {"\xF0\x9F\x98\xE2\x82\xAC", "\uFFFD\u20AC"},
        {"\xC0\xAF", "\uFFFD\uFFFD"},
        {"\xED\xA0\x80", "\uFFFD\uFFFD\uFFFD"},
        {"\xE0\x80\x80", "\uFFFD\uFFFD\uFFFD"},
        {"\xF4\x90\x80\x80", "\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"\xF5\x80", "\uFFFD\uFFFD"},
        {"\x80\xBF", "\uFFFD\uFFFD"},
        {"\xF0\x9F\x98\x80", "\U0001F600"},
    };
    // E2 82 begins a valid character and counts as one piece. ED A0 would begin a surrogate and F4
    // 90 a value above U+10FFFF, so there every byte is replaced by itself.
    for (const auto& [in, out] : pieces)
        EXPECT_EQ(Utf8::Sanitize(in), out) << Utf8::Sanitize(in).size();
    // Numbers here are more than decimal digits: Roman numerals and fractions count too. The
    // Chinese ten below does not, as Unicode classes it as a letter.
    for (char32_t numeral : {U'٣', U'၃', U'༣', U'៣', U'Ⅻ', U'½', U'𝟘'})
        EXPECT_TRUE(Utf8::IsNumber(numeral)) << static_cast<std::uint32_t>(numeral);
    for (char32_t other : {U'a', U'-', U'.', U'十', U' '})
        EXPECT_FALSE(Utf8::IsNumber(other)) << static_cast<std::uint32_t>(other);
}

}  // namespace
}  // namespace sol
