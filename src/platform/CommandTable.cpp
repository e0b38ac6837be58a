/*
 * Keeps command rows in one list in the order they were added, searches them linearly, and returns
 * the first match. Text lookups compare lower-cased menu names; key lookups compare only each
 * row's first key. Names and keys are worked out from the row's raw strings on every call.
 */
#include "platform/CommandTable.h"

#include <algorithm>
#include <cctype>

namespace pixmara {

namespace {

std::string lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

}  // namespace

// "Group R, G && B\tCtrl+G" is cut at the tab, loses each single & and keeps && as one &, giving
// "Group R, G & B". A lone & at the end is dropped.
std::string plainMenuText(std::string_view menuText) {
    const auto tab = menuText.find('\t');
    if (tab != std::string_view::npos) menuText = menuText.substr(0, tab);
    std::string out;
    for (size_t i = 0; i < menuText.size(); ++i) {
        if (menuText[i] == '&') {
            if (i + 1 < menuText.size() && menuText[i + 1] == '&') {
                out += '&';
                ++i;
            }
            continue;
        }
        out += menuText[i];
    }
    return out;
}

std::string CommandRow::name() const { return plainMenuText(text); }

// Splits on |, trims each part and skips empty ones, so "Ctrl+W| |Ctrl+F4" gives two keys and ""
// gives none.
std::vector<std::string> CommandRow::allKeys() const {
    std::vector<std::string> out;
    std::string_view rest = keys;
    while (!rest.empty()) {
        const auto bar = rest.find('|');
        const std::string_view one = trimmed(rest.substr(0, bar));
        if (!one.empty()) out.emplace_back(one);
        if (bar == std::string_view::npos) break;
        rest.remove_prefix(bar + 1);
    }
    return out;
}

std::string CommandRow::key() const {
    const std::vector<std::string> all = allKeys();
    return all.empty() ? std::string() : all.front();
}

void CommandTable::add(std::span<const CommandRow> rows) { rows_.insert(rows_.end(), rows.begin(), rows.end()); }

const CommandRow* CommandTable::findById(int id) const {
    for (const CommandRow& row : rows_)
        if (row.id == id) return &row;
    return nullptr;
}

const CommandRow* CommandTable::findByText(std::string_view textOrId) const {
    // A script may write the text as the menu shows it ("Group R, G & B",
    // whose & is part of the text), or with the menu's & marks and key.
    std::string_view shown = textOrId;
    if (const auto tab = shown.find('\t'); tab != std::string_view::npos) shown = shown.substr(0, tab);
    // Tries the text as typed first, up to any tab, so "Group R, G & B" matches with its & kept.
    // Then it tries the stripped form, so "&Save\tCtrl+S" finds "Save".
    for (const std::string& wanted : {lower(shown), lower(plainMenuText(textOrId))})
        for (const CommandRow& row : rows_)
            if (lower(row.name()) == wanted) return &row;
    return nullptr;
}

const CommandRow* CommandTable::findByKey(std::string_view key) const {
    // A blank key finds nothing, so a row without keys, whose key() is "", is never matched by it.
    const std::string wanted = lower(trimmed(key));
    if (wanted.empty()) return nullptr;
    for (const CommandRow& row : rows_)
        if (lower(row.key()) == wanted) return &row;
    return nullptr;
}

}  // namespace pixmara
