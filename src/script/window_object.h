#pragma once

#include "platform/vbscript/object.h"

#include <QPointer>
#include <QString>
#include <vector>

namespace storyloom {

class Game;

// The game window as scripts see it once the project allows it: its
// controls by name (a control array by its name, its elements by index),
// a few public members of the window, and the properties of the form itself.
class WindowObject : public vbs::Object {
public:
    explicit WindowObject(Game& game);

    QString TypeName() const override { return QStringLiteral("Game"); }
    vbs::MemberId FindMember(const QString& name) override;
    vbs::Variant Invoke(vbs::MemberId member, vbs::Access access, vbs::Args args,
                        const vbs::Variant* value) override;

private:
    Game& Window() const;

    QPointer<Game> game_;
    std::vector<QString> names_; // index + 1 is the member id
};

} // namespace storyloom
