#pragma once
// The benchmark's table: figure, Lumivue, feh, goal, met or missed.
#include <optional>
#include <string>
#include <vector>

namespace lumivue::bench {

enum class Verdict { Met, Missed, NoData, Info };

struct Row {
    std::string figure;
    std::string lumivue;
    std::string feh;
    std::string goal;
    Verdict verdict = Verdict::Info;
};

class Report {
public:
    void section(const std::string& title);
    void add(Row row);
    void note(const std::string& text);
    void print() const;
    int count(Verdict verdict) const;

private:
    struct Line {
        std::optional<Row> row;
        std::string text; // a section title or a note when there is no row
        bool isSection = false;
    };
    std::vector<Line> lines_;
};

std::string milliseconds(double seconds, int decimals = 2);
std::string percent(double share, int decimals = 2);
std::string mebibytes(long kib);
Verdict verdictOf(bool met);

} // namespace lumivue::bench
