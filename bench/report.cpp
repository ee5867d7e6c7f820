/*
 * Collects rows, section titles and notes in one list, in the order they were added, and prints
 * them as an aligned table. Column widths come from a first pass over the rows, so print() shows
 * what has been added up to then. The free functions turn seconds, shares and KiB into the text
 * that rows carry.
 */
#include "report.h"

#include <algorithm>
#include <cstdio>
#include <iostream>

namespace lumivue::bench {

void Report::section(const std::string& title) {
    lines_.push_back({std::nullopt, title, true});
}

void Report::add(Row row) {
    lines_.push_back({std::move(row), {}, false});
}

void Report::note(const std::string& text) {
    lines_.push_back({std::nullopt, text, false});
}

namespace {

const char* verdictText(Verdict verdict) {
    switch (verdict) {
    case Verdict::Met:
        return "met";
    case Verdict::Missed:
        return "MISSED";
    case Verdict::NoData:
        return "no data";
    case Verdict::Info:
        return "-";
    }
    return "";
}

std::string padded(const std::string& text, size_t width) {
    // The comparison comes first because the unsigned subtraction would wrap to a huge count for a
    // longer text.
    return text + std::string(width > text.size() ? width - text.size() : 0, ' ');
}

} // namespace

void Report::print() const {
    // The starting widths are the lengths of the headings "Figure", "Lumivue", "feh" and "Goal".
    size_t widths[4] = {6, 7, 3, 4};
    for (const Line& line : lines_) {
        if (!line.row)
            continue;
        widths[0] = std::max(widths[0], line.row->figure.size());
        widths[1] = std::max(widths[1], line.row->lumivue.size());
        widths[2] = std::max(widths[2], line.row->feh.size());
        widths[3] = std::max(widths[3], line.row->goal.size());
    }
    const auto printRow = [&](const std::string& a, const std::string& b, const std::string& c,
                              const std::string& d, const std::string& e) {
        std::cout << padded(a, widths[0]) << "  " << padded(b, widths[1]) << "  "
                  << padded(c, widths[2]) << "  " << padded(d, widths[3]) << "  " << e << "\n";
    };
    // Four gaps of two blanks make 8, and 7 is the longest result, "no data"; with the smallest
    // widths the rule is 20 + 15 = 35 characters.
    const size_t total = widths[0] + widths[1] + widths[2] + widths[3] + 8 + 7;
    printRow("Figure", "Lumivue", "feh", "Goal", "Result");
    std::cout << std::string(total, '=') << "\n";
    for (const Line& line : lines_) {
        if (line.row) {
            printRow(line.row->figure, line.row->lumivue, line.row->feh, line.row->goal,
                     verdictText(line.row->verdict));
        } else if (line.isSection) {
            std::cout << "\n" << line.text << "\n" << std::string(total, '-') << "\n";
        } else {
            std::cout << "  " << line.text << "\n";
        }
    }
}

int Report::count(Verdict verdict) const {
    // Titles and notes have no row and are passed over.
    return int(std::count_if(lines_.begin(), lines_.end(), [verdict](const Line& line) {
        return line.row && line.row->verdict == verdict;
    }));
}

std::string milliseconds(double seconds, int decimals) {
    char text[32];
    // 0.0125 s with one decimal gives "12.5 ms".
    std::snprintf(text, sizeof text, "%.*f ms", decimals, seconds * 1000);
    return text;
}

std::string percent(double share, int decimals) {
    char text[32];
    // The share is a fraction of one: 0.25 gives "25.00 %" with two decimals.
    std::snprintf(text, sizeof text, "%.*f %%", decimals, share * 100);
    return text;
}

std::string mebibytes(long kib) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f MiB", double(kib) / 1024);
    return text;
}

Verdict verdictOf(bool met) {
    return met ? Verdict::Met : Verdict::Missed;
}

} // namespace lumivue::bench
