#pragma once
// CSettings: the program's settings file "Settings.ini", read once when it is made. Values
// change through the setters; the ones kept at process end are written by Save, the language
// choice, the write dialog's verify choice and the user level at once. Other sections of the
// file (the port map, the window layout) belong to their own readers.

#include "core/language/ModelContext.h"

#include <optional>
#include <string>

namespace zev {

// User levels of key `Level` in section `User Mode`. Any other value is ordinary use.
constexpr int TuningLevel = 5;
constexpr int FullServiceLevel = 9;

// Answer codes of a Yes/No question, as stored in `lastRangeAnswer`.
constexpr int AnswerYes = 6;
constexpr int AnswerNo = 7;

class CSettings {
public:
    explicit CSettings(std::string path);

    const std::string& Path() const { return m_path; }
    // The file was refused for its size and read as empty.
    bool TooLarge() const { return m_tooLarge; }

    // The model the settings remember (`Signal`, `ModelID`, `ModelName`, `FreqRange`).
    const ModelIdentity& RememberedModel() const { return m_model; }

    // The remembered port `ComPort`.
    int ComPort() const { return m_comPort; }
    void SetComPort(int port) { m_comPort = port; }

    // The answer to the last new-range question (AnswerYes, AnswerNo); kept for this run.
    int LastRangeAnswer() const { return m_lastRangeAnswer; }
    void SetLastRangeAnswer(int answer) { m_lastRangeAnswer = answer; }

    // `Language`, 0 when absent; remembering writes it at once.
    int Language() const { return m_language; }
    bool RememberLanguage(int index);

    // The write dialog's "Verify after writing" (`VerifyAfterWrite`, off when absent).
    bool VerifyAfterWrite() const { return m_verifyAfterWrite; }
    bool RememberVerifyAfterWrite(bool on);

    // The user level: the command line's override when given, else `Level` of `User Mode`.
    int UserLevel() const { return m_levelOverride ? *m_levelOverride : m_userLevel; }
    bool IsServiceLevel() const;
    bool IsFullServiceLevel() const { return UserLevel() == FullServiceLevel; }
    // Writes `Level` at once.
    bool SetUserLevel(int level);
    // A level given on the command line takes the place of the file's for this run.
    const std::optional<int>& LevelOverride() const { return m_levelOverride; }
    void SetLevelOverride(std::optional<int> level) { m_levelOverride = level; }

    // Writes the settings kept at process end: the model and range given, and the port.
    bool Save(const ModelIdentity& model, const std::string& freqRange);

private:
    std::string m_path;
    bool m_tooLarge = false;
    ModelIdentity m_model;
    int m_comPort = 1;
    int m_lastRangeAnswer = AnswerYes;
    int m_language = 0;
    bool m_verifyAfterWrite = false;
    int m_userLevel = 0;
    std::optional<int> m_levelOverride;
};

} // namespace zev
