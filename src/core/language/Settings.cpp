#include "language/Settings.h"

#include "language/IniFile.h"

#include "util/NumText.h"

namespace zev {

namespace {

constexpr const char* SettingSection = "Setting";
constexpr const char* UserModeSection = "User Mode";
constexpr std::size_t SettingsTextBuffer = 100;

} // namespace

CSettings::CSettings(std::string path) : m_path(std::move(path)) {
    const CIniFile file(m_path);
    m_tooLarge = LoadIni(m_path)->tooLarge;
    m_model.signal = file.GetInt(SettingSection, "Signal", m_model.signal);
    m_comPort = file.GetInt(SettingSection, "ComPort", m_comPort);
    m_model.modelName = file.GetString(SettingSection, "ModelName", "", SettingsTextBuffer);
    m_model.modelId = file.GetString(SettingSection, "ModelID", "", SettingsTextBuffer);
    m_model.freqRange = file.GetString(SettingSection, "FreqRange", "", SettingsTextBuffer);
    m_language = file.GetInt(SettingSection, "Language", 0);
    m_verifyAfterWrite = file.GetInt(SettingSection, "VerifyAfterWrite", 0) != 0;
    m_userLevel = file.GetInt(UserModeSection, "Level", 0);
}

bool CSettings::RememberLanguage(int index) {
    m_language = index;
    return CIniFile(m_path).WriteString(SettingSection, "Language", FormatInt(index));
}

bool CSettings::RememberVerifyAfterWrite(bool on) {
    if (on == m_verifyAfterWrite)
        return true;
    m_verifyAfterWrite = on;
    return CIniFile(m_path).WriteString(SettingSection, "VerifyAfterWrite", on ? "1" : "0");
}

bool CSettings::IsServiceLevel() const {
    const int level = UserLevel();
    return level == TuningLevel || level == FullServiceLevel;
}

bool CSettings::SetUserLevel(int level) {
    m_userLevel = level;
    return CIniFile(m_path).WriteString(UserModeSection, "Level", FormatInt(level));
}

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
