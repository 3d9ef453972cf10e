#pragma once

#include "platform/ui/control_array.h"
#include "platform/vbscript/object.h"

#include <QObject>
#include <QString>
#include <functional>
#include <map>
#include <memory>

namespace storyloom {

class CheckBoxControl;
class Game;
class ImageControl;
class LineControl;
class ListBoxControl;
class PictureBoxControl;
class ShapeControl;
class TextBoxControl;
namespace vbs {
class MemberTable;
}

// The control arrays of the game window that scripts grow with
// Action.CreateObject and shrink with Action.DeleteObject: picture boxes,
// list boxes, check boxes, text boxes, images, lines and shapes on the game
// picture, and the object timers. Element 0 of each is a hidden template in
// the game picture; loaded elements start hidden where it is.
class ScriptObjects : public QObject {
public:
    // How scripts load and unload the elements of one array.
    struct Loadable {
        std::function<void(int index)> load;
        std::function<void(int index)> unload;
    };

    explicit ScriptObjects(Game& game);
    ~ScriptObjects() override;

    // The arrays of `game`, made on first use (owned by the window).
    static ScriptObjects& Of(Game& game);

    // nullptr when scripts may not load elements of the array called `name`.
    const Loadable* Find(const QString& name) const;

    ControlArray<PictureBoxControl> PicBox;
    ControlArray<ListBoxControl> ListBox;
    ControlArray<CheckBoxControl> CheckBox;
    ControlArray<TextBoxControl> TextBox;
    ControlArray<ImageControl> ImgBox;
    ControlArray<LineControl> Line;
    ControlArray<ShapeControl> Shape;

private:
    template <class T>
    void Register(ControlArray<T>& array);

    std::map<QString, Loadable> loadable_; // by lower-case name
};

// An element of a loadable array that is not loaded: all a script can do
// with it is hand it to Action.CreateObject; any other use fails as the
// missing element it is.
class UnloadedElementObject : public vbs::Object {
public:
    UnloadedElementObject(ScriptObjects::Loadable loadable, int index)
        : loadable_(std::move(loadable)), index_(index) {}

    void Load() const { loadable_.load(index_); }

    QString TypeName() const override { return QStringLiteral("Nothing"); }
    vbs::MemberId FindMember(const QString& name) override;
    vbs::Variant Invoke(vbs::MemberId member, vbs::Access access, vbs::Args args,
                        const vbs::Variant* value) override;

private:
    ScriptObjects::Loadable loadable_;
    int index_;
};

// Action's CreateObject and DeleteObject.
void AddObjectMethods(vbs::MemberTable& table);

} // namespace storyloom
