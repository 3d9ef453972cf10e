// The autoplay mode's view of the game window: commands that play (mouse and
// keyboard on the game picture, screenshots) and the sections of the state
// dump that the window owns.
#include "autoplay/autoplay_commands.h"
#include "autoplay/state_dump.h"
#include "core/game.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image_control.h"
#include "platform/ui/label_control.h"
#include "platform/ui/twips.h"

#include <QJsonArray>
#include <QJsonObject>

namespace storyloom {

namespace {

// The window while a game is on; commands need one.
Game& PlayingGame() {
    // Throws AutoplayFailure when Instance is null or the window was unloaded, so commands fail
    // before the first game and after a game ended.
    Game* game = Game::Instance();
    if (!game || game->IsUnloaded()) throw AutoplayFailure{QStringLiteral("no game window")};
    return *game;
}

// Same test as PlayingGame, but gives nullptr instead of throwing, for code that must go on when
// the window is gone.
Game* LiveGame() {
    Game* game = Game::Instance();
    return game && !game->IsUnloaded() ? game : nullptr;
}

// The dump shows the window's state also after it was unloaded (a game that
// ended), and nothing before the first game.
Game* DumpedGame() { return Game::Instance(); }

// Needs exactly two words, both read as integers by IntArgument; any other count throws with the
// given usage text.
QPoint PointArgument(const AutoplayArgs& args, const char* usage) {
    if (args.words.size() != 2) throw AutoplayFailure{QString::fromLatin1(usage)};
    return {IntArgument(args, 0, usage), IntArgument(args, 1, usage)};
}

// Moves to the point, presses, then releases there; button 1 serves the click command and 2 the
// rclick command.
void Click(const AutoplayArgs& args, int button, const char* usage) {
    const QPoint point = PointArgument(args, usage);
    Canvas& canvas = *PlayingGame().canvas;
    canvas.MoveTo(point, 0, 0);
    canvas.PressAt(point, button, 0);
    // The press may have closed the window (an action that ends the game).
    if (Game* game = LiveGame()) game->canvas->ReleaseAt(point, button, 0);
}

// Key names as scripts write them: a letter or digit, F1 to F12, Esc, Enter.
int KeyCodeNamed(const QString& name) {
    // Upper-cases first, so "a" and "A" both give 65; a single ASCII letter or digit returns its
    // character code, so "7" gives 55, while a non-ASCII letter falls through.
    const QString upper = name.toUpper();
    if (upper.size() == 1 && (upper[0].isLetter() || upper[0].isDigit()) && upper[0].unicode() < 128)
        return upper[0].unicode();
    // Reached only for names longer than one character, since "F" alone already returned 70 above;
    // "F9" gives 111 + 9 = 120, the first of kDebugKeys, while "F13" or "Fx" fall through.
    if (upper.startsWith('F')) {
        bool ok = false;
        const int number = upper.mid(1).toInt(&ok);
        if (ok && number >= 1 && number <= 12) return 111 + number;
    }
    if (upper == QStringLiteral("ESC") || upper == QStringLiteral("ESCAPE")) return 27;
    if (upper == QStringLiteral("ENTER") || upper == QStringLiteral("RETURN")) return 13;
    // Zero marks an unknown name; the key command turns it into a failure.
    return 0;
}

// Each registration runs while this file's statics are initialized; the bool only holds the result
// so that the call is made.
const bool clickRegistered = RegisterAutoplayCommand(QStringLiteral("click"), [](const AutoplayArgs& args) {
    Click(args, 1, "usage: click X Y");
});

const bool rclickRegistered = RegisterAutoplayCommand(QStringLiteral("rclick"), [](const AutoplayArgs& args) {
    Click(args, 2, "usage: rclick X Y");
});

const bool moveRegistered = RegisterAutoplayCommand(QStringLiteral("move"), [](const AutoplayArgs& args) {
    const QPoint point = PointArgument(args, "usage: move X Y");
    PlayingGame().canvas->MoveTo(point, 0, 0);
});

const bool keyRegistered = RegisterAutoplayCommand(QStringLiteral("key"), [](const AutoplayArgs& args) {
    const char* usage = "usage: key NAME [ctrl] [shift]";
    if (args.words.isEmpty()) throw AutoplayFailure{QString::fromLatin1(usage)};
    const int code = KeyCodeNamed(args.words[0]);
    if (code == 0) throw AutoplayFailure{QStringLiteral("unknown key ") + args.words[0]};
    // Modifier words add bits: shift sets 1 and ctrl sets 2, so "key F9 ctrl shift" calls
    // Form_KeyDown(120, 3); any other word throws the usage text.
    int shift = 0;
    for (qsizetype i = 1; i < args.words.size(); ++i) {
        const QString modifier = args.words[i].toLower();
        if (modifier == QStringLiteral("ctrl"))
            shift |= 2;
        else if (modifier == QStringLiteral("shift"))
            shift |= 1;
        else
            throw AutoplayFailure{QString::fromLatin1(usage)};
    }
    PlayingGame().Form_KeyDown(code, shift);
});

// Takes the whole argument text as the file name, so it may hold spaces; the canvas picture is
// written as PNG and a failed save throws.
const bool screenshotRegistered = RegisterAutoplayCommand(QStringLiteral("screenshot"), [](const AutoplayArgs& args) {
    if (args.text.isEmpty()) throw AutoplayFailure{QStringLiteral("usage: screenshot FILE")};
    if (!PlayingGame().canvas->Grab().save(args.text, "PNG"))
        throw AutoplayFailure{QStringLiteral("cannot write ") + args.text};
});

// Empty and Null become JSON null, Date is written as its Double value, Currency is divided by
// kCurrencyScale, and any other type becomes a string with its type number in angle brackets.
QJsonValue VariantJson(const vbs::Variant& value) {
    switch (value.Type()) {
    case vbs::VarType::Empty:
    case vbs::VarType::Null: return QJsonValue();
    case vbs::VarType::Boolean: return value.AsBoolean();
    case vbs::VarType::String: return value.AsString();
    case vbs::VarType::Byte: return value.AsByte();
    case vbs::VarType::Integer: return value.AsInteger();
    case vbs::VarType::Long: return value.AsLong();
    case vbs::VarType::Single: return double(value.AsSingle());
    case vbs::VarType::Double:
    case vbs::VarType::Date: return value.AsDouble();
    case vbs::VarType::Currency: return double(value.AsCurrency()) / vbs::kCurrencyScale;
    default: return QStringLiteral("<%1>").arg(int(value.Type()));
    }
}

// Uses DumpedGame, so the last frame is still reported after a game ended; null before the first
// game.
QJsonValue FrameSection() {
    Game* game = DumpedGame();
    return game ? QJsonValue(game->CurrentFrameName) : QJsonValue();
}

QJsonValue HistorySection() {
    Game* game = DumpedGame();
    return game ? QJsonArray::fromStringList(game->FramesHistory) : QJsonArray();
}

// When two variables share a name, only the first in Variables is written, because the contains
// test skips later ones.
QJsonValue VarsSection() {
    QJsonObject vars;
    if (Game* game = DumpedGame())
        for (const auto& variable : game->variables.Variables)
            if (!vars.contains(variable->Name())) vars.insert(variable->Name(), variable->Value());
    return vars;
}

QJsonValue VariantsSection() {
    QJsonObject variants;
    if (Game* game = DumpedGame())
        for (const auto& variable : game->variables.VariablesVariant)
            if (!variants.contains(variable->Name())) variants.insert(variable->Name(), VariantJson(variable->Value()));
    return variants;
}

// Written as an array of two-element arrays rather than an object, so repeated names all appear,
// in list order.
QJsonValue DisappearedSection() {
    QJsonArray pairs;
    if (Game* game = DumpedGame())
        for (const auto& pair : game->variables.Disappear) pairs.append(QJsonArray{pair->Name(), pair->Value()});
    return pairs;
}

// Lists every hotspot control except index 0 with its visibility and its pixel rectangle from
// RectPx.
QJsonValue HotspotsSection() {
    QJsonArray hotspots;
    if (Game* game = DumpedGame()) {
        for (const int index : game->Area->Indices()) {
            if (index == 0) continue;
            const ImageControl& area = game->Area->Item(index);
            const QRect rect = area.RectPx();
            hotspots.append(QJsonObject{{QStringLiteral("index"), index},
                                        {QStringLiteral("visible"), area.Visible()},
                                        {QStringLiteral("x"), rect.x()},
                                        {QStringLiteral("y"), rect.y()},
                                        {QStringLiteral("w"), rect.width()},
                                        {QStringLiteral("h"), rect.height()}});
        }
    }
    return hotspots;
}

// Like HotspotsSection, skips index 0 and writes each remaining text box's caption with its index.
QJsonValue TextsSection() {
    QJsonArray texts;
    if (Game* game = DumpedGame()) {
        for (const int index : game->Text->Indices()) {
            if (index == 0) continue;
            texts.append(QJsonObject{{QStringLiteral("index"), index},
                                     {QStringLiteral("caption"), game->Text->Item(index).Caption()}});
        }
    }
    return texts;
}

// Runs once during static initialization; sections that need the services give fixed empty values
// before the first game, e.g. message reports visible false with empty text.
const bool sectionsRegistered = [] {
    RegisterDumpSection(QStringLiteral("frame"), FrameSection);
    RegisterDumpSection(QStringLiteral("history"), HistorySection);
    RegisterDumpSection(QStringLiteral("vars"), VarsSection);
    RegisterDumpSection(QStringLiteral("variants"), VariantsSection);
    RegisterDumpSection(QStringLiteral("disappeared"), DisappearedSection);
    RegisterDumpSection(QStringLiteral("hotspots"), HotspotsSection);
    RegisterDumpSection(QStringLiteral("texts"), TextsSection);
    RegisterDumpSection(QStringLiteral("inventory"), [] {
        Game* game = DumpedGame();
        return QJsonValue(game ? game->Services().InventoryNames() : QJsonArray());
    });
    RegisterDumpSection(QStringLiteral("message"), [] {
        Game* game = DumpedGame();
        return QJsonValue(game ? game->Services().MessageState()
                               : QJsonObject{{QStringLiteral("visible"), false}, {QStringLiteral("text"), QString()}});
    });
    RegisterDumpSection(QStringLiteral("menus"), [] {
        Game* game = DumpedGame();
        return QJsonValue(game ? game->Services().MenusState() : QJsonObject());
    });
    // Uses LiveGame, unlike the other sections, so an unloaded window reports false.
    RegisterDumpSection(QStringLiteral("game_visible"), [] {
        Game* game = LiveGame();
        return QJsonValue(game && game->isVisible());
    });
    return true;
}();

} // namespace

} // namespace storyloom
