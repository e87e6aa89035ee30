/*
 * Packs bytes into one gzip member and unpacks data made of one or more members, using zlib. Both
 * directions keep the zlib state in a small owner whose destructor frees it, so a throw midway
 * releases it too. Compression runs in a single call into a buffer sized beforehand, while
 * decompression grows its result chunk by chunk.
 */
#include "base/Gzip.h"

#include <zlib.h>

#include <memory>

#include "base/Error.h"

namespace sol::Gzip {
namespace {

constexpr int kGzipWindow = 15 + 16;  // the window bits that make zlib read and write gzip
constexpr int kChunk = 16384;

struct Deflater {
    z_stream stream{};
    // Set once deflateInit2 has succeeded, so that the destructor does not end a stream that was
    // never started.
    bool open = false;
    ~Deflater() {
        if (open) deflateEnd(&stream);
    }
};

struct Inflater {
    z_stream stream{};
    bool open = false;
    ~Inflater() {
        if (open) inflateEnd(&stream);
    }
};

}  // namespace

Bytes Compress(const Bytes& data, Header header) {
    Deflater d;
    if (deflateInit2(&d.stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindow, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        throw Error("gzip: the compressor did not start");
    }
    d.open = true;
    gz_header gz{};
    gz.time = header.time;
    gz.os = header.os;
    gz.done = 0;
    // Must precede the first deflate call. zlib keeps the pointer, so gz has to live until the
    // header is written.
    deflateSetHeader(&d.stream, &gz);
    Bytes out;
    // Asked after the header is set, so that the bound counts it. The room lets one Z_FINISH call
    // reach the end; any other result is an error.
    out.resize(deflateBound(&d.stream, static_cast<uLong>(data.size())) + 32);
    d.stream.next_in = const_cast<Bytef*>(data.data());
    d.stream.avail_in = static_cast<uInt>(data.size());
    d.stream.next_out = out.data();
    d.stream.avail_out = static_cast<uInt>(out.size());
    int result = deflate(&d.stream, Z_FINISH);
    if (result != Z_STREAM_END) throw Error("gzip: compression failed");
    out.resize(d.stream.total_out);
    return out;
}

Bytes Decompress(const Bytes& data) {
    // A gzip header takes 10 bytes and its trailer 8, so anything shorter cannot be a member.
    if (data.size() < 18 || data[0] != 0x1f || data[1] != 0x8b) throw ParseError("gzip: not a gzip member");
    Bytes out;
    std::size_t offset = 0;
    while (offset < data.size()) {
        // inflate stops at the end of a member, so each one gets a fresh stream.
        Inflater inf;
        if (inflateInit2(&inf.stream, kGzipWindow) != Z_OK) throw Error("gzip: the decompressor did not start");
        inf.open = true;
        inf.stream.next_in = const_cast<Bytef*>(data.data() + offset);
        inf.stream.avail_in = static_cast<uInt>(data.size() - offset);
        int result = Z_OK;
        unsigned char chunk[kChunk];
        while (result != Z_STREAM_END) {
            inf.stream.next_out = chunk;
            inf.stream.avail_out = kChunk;
            result = inflate(&inf.stream, Z_NO_FLUSH);
            if (result != Z_OK && result != Z_STREAM_END) {
                throw ParseError(std::string("gzip: broken data (") + (inf.stream.msg ? inf.stream.msg : "cut short") +
                                 ")");
            }
            out.insert(out.end(), chunk, chunk + (kChunk - inf.stream.avail_out));
            // Input used up with room left in the chunk means inflate still wants data. A full
            // chunk proves nothing, as more output may be waiting, so the loop goes round again.
            if (result == Z_OK && inf.stream.avail_in == 0 && inf.stream.avail_out != 0) {
                throw ParseError("gzip: member cut short");
            }
        }
        offset += inf.stream.total_in;
        // Padding of zero bytes after the last member is tolerated, as gzip itself does.
        while (offset < data.size() && data[offset] == 0)
            ++offset;
        // The length is tested first so that the second byte is not read past the end.
        if (offset < data.size() && (data.size() - offset < 2 || data[offset] != 0x1f || data[offset + 1] != 0x8b)) {
            throw ParseError("gzip: trailing garbage");
        }
    }
    return out;
}

}  // namespace sol::Gzip
