// What the autoplay mode reads of the pointers and of the window's waits
// for programs that scripts start.
#include "autoplay/state_dump.h"
#include "core/game.h"
#include "platform/ui/image_control.h"

#include <QJsonArray>
#include <QJsonObject>

namespace storyloom {

namespace {

// The pointer of each hotspot: its kind (0 the default, 99 a cursor file)
// and the hot spot of its cursor picture (null without one).
QJsonValue PointersSection() {
    QJsonArray pointers;
    if (Game* game = Game::Instance()) {
        for (const int index : game->Area->Indices()) {
            if (index == 0) continue;
            const ImageControl& area = game->Area->Item(index);
            const Picture& icon = area.MouseIcon();
            pointers.append(QJsonObject{
                {QStringLiteral("index"), index},
                {QStringLiteral("pointer"), area.MousePointer()},
                {QStringLiteral("hotSpot"), icon.IsNull() ? QJsonValue()
                                                          : QJsonValue(QJsonArray{icon.HotSpot().x(), icon.HotSpot().y()})}});
        }
    }
    return pointers;
}

// False while the window waits for a program a script started.
QJsonValue GameEnabledSection() {
    Game* game = Game::Instance();
    return game ? QJsonValue(game->isEnabled()) : QJsonValue();
}

const bool sectionsRegistered = [] {
    RegisterDumpSection(QStringLiteral("pointers"), PointersSection);
    RegisterDumpSection(QStringLiteral("game_enabled"), GameEnabledSection);
    return true;
}();

} // namespace

} // namespace storyloom
