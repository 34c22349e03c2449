// The whitespace of a JSON text that means nothing, dropped as the text is read: a QBJ file as
// other programs write it is two-thirds indentation, which every later pass over the text would
// otherwise step over again.
#pragma once

#include "files/file_io.h"

#include <cstddef>

namespace velk {

// Drops each run of spaces, tabs and line breaks outside strings that stands next to a
// structural character ({ } [ ] , :), or at the end of the text. A run between two other
// characters (between two numbers, "1 2"; before a byte order mark) stays, so that a text is
// JSON after the drop exactly when it was before, and holds the same values. Places within the
// text move, so a fault is best described from the text as it was.
class JsonSpaceDropper final : public ByteFilter {
public:
    // The text is given as it is read, in pieces: data[0, size) holds what earlier calls kept,
    // then the bytes read since. Drops what it can in place and returns the new size; a run of
    // spaces that reaches the end of what was read waits for the next piece, unless `last`.
    size_t filter(char* data, size_t size, bool last) override;
    void restart() override {
        m_kept = 0;
        m_inString = m_escaped = false;
    }

private:
    size_t m_kept = 0;       // data[0, m_kept) is done
    bool m_inString = false; // m_kept ends within a string
    bool m_escaped = false;  // ... just after its backslash
};

} // namespace velk
