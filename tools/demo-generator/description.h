#pragma once

#include "discs.h"
#include "platform/media_encoding.h"
#include "project/project_information.h"

#include <QColor>
#include <QLineF>
#include <QPoint>
#include <QPolygonF>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>
#include <stdexcept>
#include <vector>

namespace storyloom::demo {

// A description that cannot become a game: the message names the place in
// the JSON ("frames[1].hotspots[0].rect: ...") so that the author can fix it.
class DescriptionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One shape of a picture, in pixels of the picture.
struct Shape {
    enum class Kind { Rect, Ellipse, Polygon, Line, Text };
    Kind kind = Kind::Rect;
    QRectF rect;       // Rect, Ellipse
    QPolygonF points;  // Polygon
    QLineF line;       // Line
    QColor fill;       // invalid: not filled
    QColor fillBottom; // valid: a vertical gradient from fill to fillBottom
    QColor outline;    // invalid: no outline; also the colour of lines and texts
    double width = 1;  // outline or line width
    QString text;      // Text: drawn with its top left corner at `at`
    QPointF at;
    QString font;
    double size = 12; // points
    bool bold = false;
    bool italic = false;
};

// A picture the generator draws: a background colour (or gradient) and
// shapes painted in order.
struct Drawing {
    QString file; // file name inside its folder; the extension picks the format
    QSize size;   // pixels
    QColor fill;
    QColor fillBottom;
    std::vector<Shape> shapes;
};

struct Cursor {
    Drawing picture; // transparent where not drawn
    QPoint hotSpot;
};

struct TextBox {
    QString caption;
    QPoint at; // pixels from the top left of the game picture
    QString font;
    double size = 12;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;
    QColor colour;
};

struct Transition {
    int number = 0;
    double milliseconds = 0;
};

// A request on one of the seven sound channels: start `file` (in Areas),
// stop the channel's sound (request 3) or change its volume (request 4), at
// once or as a fade.
struct ChannelRow {
    int channel = 1;
    int request = 0;
    bool fade = false;
    bool loop = false;
    double volume = 10; // 0 to 10
    QString file;
};

// A video (in Frames) played by an action: stretched into `rect`, at its
// natural size at the top left, or inside the cut-scene area at `rect`.
struct VideoPlay {
    QString file;
    QRect rect;
    bool natural = false;
    bool cutScene = false;
};

// What a click on a hotspot does. Variables change in two ways that the
// player both knows: one named variable, and three lists.
struct Action {
    enum class Change { None, False, True, Invert };
    QString variable;
    Change change = Change::None;
    QStringList setFalse, setTrue, invert;
    std::optional<QString> message;
    bool messageInFrame = true;
    bool disappear = false;
    bool endGame = false;
    QString goTo;
    bool goBack = false;
    std::optional<Transition> transition;
    QString script;
    QString sound; // the hotspot sound (in Areas), on channel 6
    bool soundLoops = false;
    std::optional<VideoPlay> video;
    std::vector<ChannelRow> channels;
    double fadeMs = 0;
};

// An animated picture shown instead of a hotspot's still one: a GIF (in
// Areas) of drawn frames, the size of the hotspot.
struct Animation {
    QString file;
    int delayMs = 100;
    int speed = 0; // 0: the player's normal speed
    std::vector<Drawing> frames;
};

// What an inventory item dropped on a hotspot does.
struct ItemAction {
    QString item;
    Action action; // `disappear` uses the item up
};

struct Hotspot {
    QString name;
    QRect rect; // pixels, as the author drew it
    std::optional<Drawing> picture;
    std::optional<Animation> animation;
    bool stretch = true;
    QString cursor; // file in Icons; "" = the game's default pointer
    QStringList visibleWhenFalse, visibleWhenTrue;
    Action action;
    QString pickUp; // the item a click picks up; "" none
    std::vector<ItemAction> itemActions;
};

struct FrameTimer {
    double seconds = 0;
    QString target;
    std::optional<Transition> transition;
};

// The rippling water of a frame: the rectangle and the wave settings of
// <frame>.rwe, and the mask <frame>.rwm (black = water), drawn at the
// rectangle's size.
struct Water {
    QRect rect; // pixels of the frame picture
    int setting = 5;
    int speed = 8;
    std::optional<bool> reversed; // written only when given
    Drawing mask;
};

struct Frame {
    QString name;
    std::optional<Drawing> picture; // else a plain colour
    QColor colour;
    bool tiled = false;
    std::optional<FrameTimer> timer;
    std::optional<Water> water;
    QString script;
    std::vector<TextBox> texts;
    std::vector<Hotspot> hotspots;
    std::vector<ChannelRow> channels; // the frame's sounds
    double fadeMs = 0;
};

// A sound the generator composes (in Areas): a wave file of tones, or a
// MIDI tune for a ".mid" file.
struct SoundFile {
    QString file;
    std::vector<Tone> tones;
    std::vector<MidiNote> notes;
};

// A video the generator composes (in Frames): drawn frames as Motion JPEG.
struct VideoFile {
    QString file;
    int framesPerSecond = 10;
    std::vector<Drawing> frames;
};

struct Procedures {
    bool scrambled = false;
    QStringList lines;
};

// An item that can be held: its icon lies in Areas/.
struct InventoryItem {
    QString name;
    Drawing icon;
};

// One item dropped on another: either may go, a new one may come, a script
// may run.
struct Combination {
    QString dragged, target;
    bool removeDragged = false, removeTarget = false;
    QString newItem;
    QString script;
};

// A look for the welcome screen: pictures for the buttons Start, Load and
// Exit and the background tile, and the colours of the window, the title,
// the other labels and the button labels.
struct WelcomeScheme {
    QString name;
    std::vector<Drawing> pictures;
    std::vector<QColor> colours;
    bool titleHidden = false;
};

struct Description {
    ProjectInformation project;
    QStringList variables;
    QStringList variantVariables;
    std::optional<Procedures> procedures;
    std::vector<Cursor> cursors;
    std::vector<Frame> frames;
    std::optional<DiscLayout> discs;
    std::vector<InventoryItem> items;
    std::vector<Combination> combinations;
    std::optional<WelcomeScheme> welcomeScheme;
    std::vector<SoundFile> sounds;
    std::vector<VideoFile> videos;
};

// Reads and checks a whole description before anything is written: unknown
// keys, references to frames, variables or cursors that do not exist, texts
// that the project files cannot hold. Throws DescriptionError.
Description ParseDescription(const QByteArray& json);
Description LoadDescription(const QString& path);

} // namespace storyloom::demo
