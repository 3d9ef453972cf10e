/*
 * Builds the shared inventory test setup. It makes a 640 x 480 game whose inventory is paced by a
 * SteppedClock reading now, resets it and writes four item files with icons. It then offers
 * helpers to add items without opening the strip, to list the held names and to cut the fixed
 * heading off error messages.
 */
#include "state/inventory_fixture.h"

#include "project/interface_texts.h"

#include <QJsonArray>

namespace storyloom::test {

InventoryFixture::InventoryFixture() {
    ProjectInfo().GameWidth = 640;
    ProjectInfo().GameHeight = 480;
    inventory = &InstallInventory(*game, std::make_unique<SteppedClock>(&now));
    game->ResetAll();
    for (const char* name : {"key", "box", "gem", "lamp"}) WriteItem(name);
    // Forgets the service calls made during setup so each test sees only its own.
    services.calls.clear();
}

void InventoryFixture::WriteItem(const QString& name, bool withIcon) {
    project.Write("Areas/" + name + ".obj", {name + ".bmp"});
    if (withIcon) project.WritePicture("Areas/" + name + ".bmp", {32, 32}, Qt::yellow);
}

void InventoryFixture::Hold(const QStringList& names) {
    for (const QString& name : names) inventory->AddPickedObject(name, true);
}

QStringList InventoryFixture::Held() const {
    QStringList names;
    for (const QJsonValue& name : inventory->InventoryNames()) names << name.toString();
    return names;
}

QStringList InventoryFixture::Reports() {
    QStringList details;
    // The report's detail follows the fixed texts of the box.
    const QString head = UiTexts(30) + "\r\n\r\n" + UiTexts(31);
    for (const QString& text : Messages()) details << (text.startsWith(head) ? text.mid(head.size()) : text);
    return details;
}

} // namespace storyloom::test
