// What a server holds of the files VELK posted to it, kept beside the tournament
// (FILE.dat.posted), so that a post of pages that follow the day sends only the pages whose
// bytes changed since they last arrived: each file by its address (protocol, user, server and
// remote path) with the checksum of the bytes it was sent. A file whose upload failed, or was
// cut short, is not in it, and is sent again.
//
//   VELK posted files 1
//   CHECKSUM  ADDRESS
//
// Fields as files/record_fields.h writes them. The addresses are only compared with those of
// the files a post would send; the manifest never names a file to read or to send.
#pragma once

#include "model/expected.h"
#include "model/tournament.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace velk {

inline constexpr const char* kPostingManifestSuffix = ".posted";

// What one post with a manifest did.
struct PostingTally {
    size_t files = 0;      // the files of the post
    size_t sent = 0;       // those sent, their bytes having changed
    uint64_t bytes = 0;    // of all the files
    uint64_t bytesSent = 0;
    bool operator==(const PostingTally&) const = default;
};

struct PostingManifest {
    std::map<std::string, std::string> files; // address -> checksum of the bytes sent there
    PostingTally last;                          // what the last post with it did (not kept)
};

// FILE.dat.posted for FILE.dat.
std::string postingManifestPath(const std::string& tournamentPath);

// "sftp://director@example.org/www/spring_standings.html": where a file of the post goes.
std::string postedAddress(const TourneyFormat& f, const std::string& remotePath);

std::string serializePostingManifest(const PostingManifest& manifest);
// Lines that cannot be taken are left out: their files are sent again.
PostingManifest parsePostingManifest(std::string_view text);
// None when there is no file.
Expected<PostingManifest> loadPostingManifest(const std::string& path);
// Written safely, never through a link (files/record_fields.h).
Status savePostingManifest(const std::string& path, const PostingManifest& manifest);

// "6 of 8 files sent (123,456 of 456,789 bytes)".
std::string postingTallyText(const PostingTally& tally);

} // namespace velk
