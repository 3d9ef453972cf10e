/*
 * Maps settings onto per-application INI files and keeps one store current, either the user's or
 * an installed one. Every section, key and value passes through Escape on its way to disk, and
 * values pass through Unescape on the way back, so IniFile only sees text its syntax keeps intact.
 * Get and Save each load the whole file afresh, so a Save keeps the other keys already in it.
 */
#include "platform/settings_store.h"

#include "platform/ini_file.h"

#include <QDir>
#include <QFileInfo>

namespace storyloom {

namespace {

// The store installed over the user's one. It is not owned, and nullptr means none.
SettingsStore* installed = nullptr;

// Percent-escapes what the INI syntax would lose or misread: the escape
// character itself, line ends, '=' and brackets, quotes and the blanks at
// either end (which the reader trims).
QString Escape(const QString& text) {
    QString escaped;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // Only the first and last characters count as edge blanks: " a b " becomes "%20a b%20",
        // and the inner blank stays as it is.
        const bool edgeBlank = c.isSpace() && (i == 0 || i == text.size() - 1);
        const bool special = c == u'%' || c == u'=' || c == u'[' || c == u']' || c == u'"' || c == u'\'' || c == u';' ||
                             c.unicode() < 32;
        if (!edgeBlank && !special) {
            escaped += c;
            continue;
        }
        // Each UTF-8 byte of the character becomes %XX, so '=' gives "%3D" and '%' gives "%25".
        // Escaping '%' itself is what lets Unescape decode every value without ambiguity.
        for (const char byte : QString(c).toUtf8()) escaped += QString::asprintf("%%%02X", uchar(byte));
    }
    return escaped;
}

QString Unescape(const QString& text) { return QString::fromUtf8(QByteArray::fromPercentEncoding(text.toUtf8())); }

} // namespace

SettingsStore& SettingsStore::Current() {
    // Built on first use and kept for the program's lifetime, so Install(nullptr) always has a
    // store to fall back to.
    static IniSettingsStore userStore;
    return installed ? *installed : userStore;
}

void SettingsStore::Install(SettingsStore* store) { installed = store; }

QString IniSettingsStore::FileOf(const QString& application) {
    QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (configHome.isEmpty()) configHome = QDir::homePath() + QStringLiteral("/.config");
    // The application name is escaped too, so an INI special character in it reaches the file name
    // only as %XX.
    return configHome + QStringLiteral("/storyloom/") + Escape(application) + QStringLiteral(".ini");
}

QString IniSettingsStore::Get(const QString& application, const QString& section, const QString& key,
                              const QString& defaultValue) {
    const IniFile ini = IniFile::Load(FileOf(application), IniFile::Encoding::Utf8);
    const auto value = ini.Value(Escape(section), Escape(key));
    return value ? Unescape(*value) : defaultValue;
}

void IniSettingsStore::Save(const QString& application, const QString& section, const QString& key,
                            const QString& value) {
    const QString file = FileOf(application);
    // The folder may not exist yet on a first run. Loading the file before setting the value keeps
    // its other settings.
    QDir().mkpath(QFileInfo(file).absolutePath());
    IniFile ini = IniFile::Load(file, IniFile::Encoding::Utf8);
    ini.SetValue(Escape(section), Escape(key), Escape(value));
    ini.Save(file, IniFile::Encoding::Utf8); // a setting that cannot be kept is not worth stopping the game for
}

} // namespace storyloom
