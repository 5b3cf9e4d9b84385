/*
 * Reads "Settings.ini" once in the constructor and copies each wanted value into a field, which
 * the getters then answer from. The Remember and Set methods update their field and write that
 * single key to the file at once through CIniFile. Save writes the model, frequency range and port
 * together, for use at process end.
 */
#include "core/language/Settings.h"

#include "core/language/IniFile.h"

#include "core/util/NumText.h"

namespace zev {

namespace {

constexpr const char* SettingSection = "Setting";
constexpr const char* UserModeSection = "User Mode";
constexpr std::size_t SettingsTextBuffer = 100;

} // namespace

CSettings::CSettings(std::string path) : m_path(std::move(path)) {
    // One read of the file; every value below comes from it.
    const std::shared_ptr<const IniData> file = LoadIni(m_path);
    m_tooLarge = file->tooLarge;
    auto text = [&file](const char* section, const char* key) {
        const std::string* v = file->Find(section, key);
        // Texts are cut to the 100-byte buffer, and an absent key gives an empty string.
        return v ? CutToBuffer(*v, SettingsTextBuffer) : std::string();
    };
    auto number = [&file](const char* section, const char* key, int def) {
        const std::string* v = file->Find(section, key);
        // An absent key keeps the default passed in, so Signal and ComPort keep their member
        // initialisers (ComPort 1).
        return v ? AtoI(*v) : def;
    };
    m_model.signal = number(SettingSection, "Signal", m_model.signal);
    m_comPort = number(SettingSection, "ComPort", m_comPort);
    m_model.modelName = text(SettingSection, "ModelName");
    m_model.modelId = text(SettingSection, "ModelID");
    m_model.freqRange = text(SettingSection, "FreqRange");
    m_language = number(SettingSection, "Language", 0);
    m_verifyAfterWrite = number(SettingSection, "VerifyAfterWrite", 0) != 0;
    m_userLevel = number(UserModeSection, "Level", 0);
}

bool CSettings::RememberLanguage(int index) {
    m_language = index;
    return CIniFile(m_path).WriteString(SettingSection, "Language", FormatInt(index));
}

bool CSettings::RememberVerifyAfterWrite(bool on) {
    // An unchanged choice writes nothing and reports success.
    if (on == m_verifyAfterWrite)
        return true;
    m_verifyAfterWrite = on;
    return CIniFile(m_path).WriteString(SettingSection, "VerifyAfterWrite", on ? "1" : "0");
}

bool CSettings::IsServiceLevel() const {
    const int level = UserLevel();
    // Levels 5 and 9 count, and a command-line override takes the file's place.
    return level == TuningLevel || level == FullServiceLevel;
}

bool CSettings::SetUserLevel(int level) {
    m_userLevel = level;
    return CIniFile(m_path).WriteString(UserModeSection, "Level", FormatInt(level));
}

// The range is passed apart from the model, and m_model stays as it was read.
bool CSettings::Save(const ModelIdentity& model, const std::string& freqRange) {
    const std::string signal = FormatInt(model.signal);
    const std::string port = FormatInt(m_comPort);
    return CIniFile(m_path).WriteStrings(SettingSection, {{"Signal", signal},
                                                          {"ModelID", model.modelId},
                                                          {"ModelName", model.modelName},
                                                          {"ComPort", port},
                                                          {"FreqRange", freqRange}});
}

} // namespace zev
