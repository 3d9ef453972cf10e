#pragma once

#include <QString>

namespace storyloom {

// The per-user settings store: choices that survive between runs, kept by
// application, section and key (the player uses application "Software" and
// the project's name as section). Values are text.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    virtual QString Get(const QString& application, const QString& section, const QString& key,
                        const QString& defaultValue) = 0;
    virtual void Save(const QString& application, const QString& section, const QString& key,
                      const QString& value) = 0;

    // The store in use: the user's INI store unless another was installed.
    static SettingsStore& Current();
    // Installs another store (not owned); nullptr restores the user's one.
    static void Install(SettingsStore* store);
};

// The user's store: one INI file per application, "<application>.ini" in the
// folder "storyloom" of the XDG config folder ($XDG_CONFIG_HOME, else
// ~/.config), read afresh at every Get so that it is never stale. Sections and
// keys match ignoring letter case, like the registry the games were made for;
// keys and values are stored exactly (blanks, line ends and any letters
// included), escaped on disk where the INI syntax needs it.
class IniSettingsStore : public SettingsStore {
public:
    QString Get(const QString& application, const QString& section, const QString& key,
                const QString& defaultValue) override;
    void Save(const QString& application, const QString& section, const QString& key,
              const QString& value) override;

    static QString FileOf(const QString& application);
};

} // namespace storyloom
