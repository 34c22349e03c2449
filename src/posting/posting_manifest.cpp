/*
 * Turns the record of posted files into text and back, and builds the addresses that key it.
 * Loading and saving wrap the parser and the serializer, which must agree on the heading and on
 * the field order, checksum before address. The last tally is left out of the text, so a loaded
 * manifest starts with zero counts.
 */
#include "posting/posting_manifest.h"

#include "files/checksum.h"
#include "files/file_io.h"
#include "files/lines.h"
#include "files/record_fields.h"
#include "model/number_text.h"


namespace velk {

namespace {

constexpr std::string_view kHeading = "VELK posted files 1";
constexpr size_t kLargestManifest = size_t(16) << 20;

// A value other than SFTP or FTPS counts as plain FTP. The word is part of the stored address, so
// after a change of protocol the old entries no longer match and the files go again.
const char* protocolWord(int32_t protocol) {
    switch (protocol) {
    case kProtocolSftp: return "sftp";
    case kProtocolFtps: return "ftps";
    default: break;
    }
    return "ftp";
}

} // namespace

std::string postingManifestPath(const std::string& tournamentPath) {
    return tournamentPath + kPostingManifestSuffix;
}

std::string postedAddress(const TourneyFormat& f, const std::string& remotePath) {
    return std::string(protocolWord(f.postingProtocol)) + "://" + f.ftpUser + "@" + f.ftpHost +
           "/" + remotePath;
}

std::string serializePostingManifest(const PostingManifest& manifest) {
    std::string text(kHeading);
    text += "\r\n";
    for (const auto& [address, checksum] : manifest.files)
        text += recordLine({checksum, address}) + "\r\n";
    return text;
}

PostingManifest parsePostingManifest(std::string_view text) {
    PostingManifest manifest;
    LineReader reader(text);
    // Another heading gives an empty manifest and not a failure, which costs no more than a full
    // send.
    if (reader.next() != kHeading) return manifest;
    while (!reader.atEnd()) {
        const std::vector<std::string> f = recordFields(reader.next());
        // A later line for the same address replaces the earlier one.
        if (f.size() == 2 && isChecksum(f[0]) && !f[1].empty()) manifest.files[f[1]] = f[0];
    }
    return manifest;
}

Expected<PostingManifest> loadPostingManifest(const std::string& path) {
    const Expected<std::optional<std::string>> text = readRecordFile(path, kLargestManifest);
    if (!text.ok()) return text.status();
    return *text ? parsePostingManifest(**text) : PostingManifest{};
}

Status savePostingManifest(const std::string& path, const PostingManifest& manifest) {
    return replaceRecordFile(path, serializePostingManifest(manifest));
}

std::string postingTallyText(const PostingTally& tally) {
    // The noun follows the total, not the number sent: 0 of 1 file, 1 of 3 files.
    return std::to_string(tally.sent) + " of " + std::to_string(tally.files) +
           (tally.files == 1 ? " file" : " files") + " sent (" +
           formatCount(int64_t(tally.bytesSent)) + " of " + formatCount(int64_t(tally.bytes)) +
           " bytes)";
}

} // namespace velk
