/*
 * Builds the two locales the engine knows, each once as a function-local static, and keeps a
 * per-thread pointer to the current one. English keeps the struct's default settings and fills
 * only its name lists, while Russian overrides separators, date order, patterns and currency.
 * ForLcid maps a number to one of these statics, and SetCurrent only stores a pointer, so a locale
 * passed to it must outlive its use on that thread.
 */
#include "platform/vbscript/locale_info.h"

namespace storyloom::vbs {

namespace {

// Every field but the name lists keeps its default member initializer; monthGenitiveNames stays
// empty.
LocaleInfo MakeEnglish() {
    LocaleInfo l;
    l.monthNames = {"January", "February", "March",     "April",   "May",      "June",
                    "July",    "August",   "September", "October", "November", "December"};
    l.monthAbbreviations = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    l.dayNames = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    l.dayAbbreviations = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    return l;
}

LocaleInfo MakeRussian() {
    LocaleInfo l;
    l.lcid = 1049;
    l.decimalSeparator = QLatin1Char(',');
    // Thousands are grouped with a no-break space (U+00A0), not a plain blank.
    l.groupSeparator = QChar(0x00A0);
    l.dateSeparator = QLatin1Char('.');
    l.dateOrder = LocaleInfo::DateOrder::DayMonthYear;
    l.shortDatePattern = QStringLiteral("dd.MM.yyyy");
    l.longDatePattern = QStringLiteral("d MMMM yyyy 'г.'");
    l.longTimePattern = QStringLiteral("H:mm:ss");
    l.shortTimePattern = QStringLiteral("H:mm");
    // Neither Russian time pattern has tt, and the designators are empty.
    l.amDesignator = QString();
    l.pmDesignator = QString();
    l.currencySymbol = QStringLiteral("р.");
    // The symbol follows the amount after a blank, and negative amounts take a minus sign rather
    // than parentheses.
    l.currencyPattern = QStringLiteral("n $");
    l.negativeCurrencyInParentheses = false;
    l.firstDayOfWeek = 2;
    l.monthNames = {QStringLiteral("Январь"), QStringLiteral("Февраль"), QStringLiteral("Март"),
                    QStringLiteral("Апрель"), QStringLiteral("Май"),     QStringLiteral("Июнь"),
                    QStringLiteral("Июль"),   QStringLiteral("Август"),  QStringLiteral("Сентябрь"),
                    QStringLiteral("Октябрь"), QStringLiteral("Ноябрь"), QStringLiteral("Декабрь")};
    // Used after a day number, as in the long date pattern "d MMMM yyyy".
    l.monthGenitiveNames = {QStringLiteral("января"),  QStringLiteral("февраля"), QStringLiteral("марта"),
                            QStringLiteral("апреля"),  QStringLiteral("мая"),     QStringLiteral("июня"),
                            QStringLiteral("июля"),    QStringLiteral("августа"), QStringLiteral("сентября"),
                            QStringLiteral("октября"), QStringLiteral("ноября"),  QStringLiteral("декабря")};
    l.monthAbbreviations = {QStringLiteral("янв"), QStringLiteral("фев"), QStringLiteral("мар"),
                            QStringLiteral("апр"), QStringLiteral("май"), QStringLiteral("июн"),
                            QStringLiteral("июл"), QStringLiteral("авг"), QStringLiteral("сен"),
                            QStringLiteral("окт"), QStringLiteral("ноя"), QStringLiteral("дек")};
    l.dayNames = {QStringLiteral("воскресенье"), QStringLiteral("понедельник"), QStringLiteral("вторник"),
                  QStringLiteral("среда"),       QStringLiteral("четверг"),     QStringLiteral("пятница"),
                  QStringLiteral("суббота")};
    l.dayAbbreviations = {QStringLiteral("Вс"), QStringLiteral("Пн"), QStringLiteral("Вт"), QStringLiteral("Ср"),
                          QStringLiteral("Чт"), QStringLiteral("Пт"), QStringLiteral("Сб")};
    return l;
}

const LocaleInfo*& CurrentLocale() {
    // thread_local, so each thread starts in English and a SetCurrent on one thread never affects
    // another.
    thread_local const LocaleInfo* current = &LocaleInfo::English();
    return current;
}

} // namespace

const LocaleInfo& LocaleInfo::English() {
    static const LocaleInfo locale = MakeEnglish();
    return locale;
}

const LocaleInfo& LocaleInfo::Russian() {
    static const LocaleInfo locale = MakeRussian();
    return locale;
}

// Only 1033 and 1049 are known; every other lcid, 0 included, gives nullptr, so SetLocale maps 0
// to the default before calling this.
const LocaleInfo* LocaleInfo::ForLcid(int lcid) {
    switch (lcid) {
    case 1033: return &English();
    case 1049: return &Russian();
    default: return nullptr;
    }
}

const LocaleInfo& LocaleInfo::Current() {
    return *CurrentLocale();
}

void LocaleInfo::SetCurrent(const LocaleInfo& locale) {
    CurrentLocale() = &locale;
}

} // namespace storyloom::vbs
