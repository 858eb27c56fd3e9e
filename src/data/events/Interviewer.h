#pragma once
// A media personality of the scenario who may invite a candidate to an interview. A plain
// copyable value: the game keeps the scenario's list, and a player with an offered interview
// points at one entry (or, after a load, holds its own copy built by its record).

#include <string>

#include "util/TextLines.h"

class TInterviewer {
public:
    TInterviewer() = default;

    // The text upper-cased: "LOW" 0, "MED" 1, "HIGH" 2; anything else (also "MEDIUM") 0.
    static int ParseVisibility(const std::string& text);
    // The text upper-cased: "LOW" 1, "MED" 2, "HIGH" 3; anything else (also "MEDIUM") 1.
    static int ParseContentiousness(const std::string& text);

    const std::string& getName() const { return name_; }
    void SetName(const std::string& name) { name_ = name; }
    // A position code 1 far left .. 7 far right; -1 for a word that is no position.
    int getStance() const { return stance_; }
    void SetStance(int stance) { stance_ = stance; }
    // 0 low, 1 medium, 2 high: the days an interview's story lasts.
    int getVisibility() const { return visibility_; }
    void SetVisibility(int visibility) { visibility_ = visibility; }
    // 1 low, 2 medium, 3 high: how hard the questions are.
    int getContentiousness() const { return contentiousness_; }
    void SetContentiousness(int contentiousness) { contentiousness_ = contentiousness; }

    // Four lines: name, stance, visibility, contentiousness.
    void Save(LineSink lines) const;
    // Reads the four lines at the index and returns index + 4. A damaged record throws
    // RecordError and leaves the interviewer as it was.
    int Load(LineSpan lines, int index);

private:
    std::string name_ = "None";
    int stance_ = 4;  // the centre
    int visibility_ = 1;
    int contentiousness_ = 1;
};
