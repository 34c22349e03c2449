// The larger sample files are kept compressed with xz in the repository; tests and benchmarks
// unpack them in memory.
#pragma once

#include <lzma.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace velk::testing {

// The unpacked bytes of the xz file at path; nothing when it cannot be read or unpacked.
inline std::optional<std::string> readXzFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    const std::string packed((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
    lzma_stream stream = LZMA_STREAM_INIT;
    if (lzma_stream_decoder(&stream, UINT64_MAX, 0) != LZMA_OK) return std::nullopt;
    stream.next_in = reinterpret_cast<const uint8_t*>(packed.data());
    stream.avail_in = packed.size();
    std::string bytes;
    char buffer[1 << 16];
    lzma_ret status = LZMA_OK;
    while (status == LZMA_OK) {
        stream.next_out = reinterpret_cast<uint8_t*>(buffer);
        stream.avail_out = sizeof buffer;
        status = lzma_code(&stream, LZMA_FINISH);
        bytes.append(buffer, sizeof buffer - stream.avail_out);
    }
    lzma_end(&stream);
    if (status != LZMA_STREAM_END) return std::nullopt;
    return bytes;
}

} // namespace velk::testing
