#include "model/text_columns.h"

namespace velk {

namespace {
std::string cut(std::string_view text, size_t width) {
    std::string cell(text.substr(0, width - 1));
    cell += ' ';
    return cell;
}
} // namespace

std::string alignLeft(std::string_view text, int width) {
    if (width < 1) return {};
    const size_t w = size_t(width);
    if (text.size() >= w) return cut(text, w);
    std::string cell(text);
    cell.append(w - text.size(), ' ');
    return cell;
}

std::string alignRight(std::string_view text, int width) {
    if (width < 1) return {};
    const size_t w = size_t(width);
    if (text.size() >= w) return cut(text, w);
    std::string cell(w - 1 - text.size(), ' ');
    cell += text;
    cell += ' ';
    return cell;
}

} // namespace velk
