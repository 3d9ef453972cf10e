/*
 * Reads a JSON description of a demo game into a Description and then checks it as a whole before
 * handing it back. Each JSON object is read through Fields, which records every key taken, so that
 * Finish() can reject any key no reader asked for. The per-kind readers (shapes, pictures, sounds,
 * videos, frames, hotspots, actions, items, cursors, project values) fill their structs from it
 * and throw DescriptionError with a dotted path such as frames[2].hotspots[0].rect. After parsing,
 * Checker resolves names across the whole description and rejects repeated files and texts the
 * code page cannot store.
 */
#include "description.h"

#include "platform/code_page.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <cmath>
#include <functional>

namespace storyloom::demo {

namespace {

// Every error is the path of the value at fault, a colon and the message, e.g. "frames[0].name:
// expected a text".
[[noreturn]] void Fail(const QString& where, const QString& what) {
    throw DescriptionError((where + QStringLiteral(": ") + what).toStdString());
}

// The members of one JSON object, read by key. Every key must be read by
// the time Finish() runs, so that a misspelt key is an error instead of a
// setting silently left at its default.
class Fields {
public:
    // Fails before anything is read when the value is not an object; where_ prefixes every error
    // and is the parent part of every child path.
    Fields(const QJsonValue& value, QString where) : where_(std::move(where)) {
        if (!value.isObject()) Fail(where_, QStringLiteral("expected an object"));
        object_ = value.toObject();
    }

    const QString& Where() const { return where_; }
    // At the top level where_ is empty, so a key stands alone as "project" rather than ".project";
    // below it "frames[0]" and "name" give "frames[0].name".
    QString Where(const QString& key) const { return where_.isEmpty() ? key : where_ + u'.' + key; }
    bool Has(const QString& key) const { return object_.contains(key); }

    // Marks the key as used even when it is absent; an absent key comes back as an undefined
    // QJsonValue, which ActionOf reads as no action and ArrayOf rejects as "expected a list".
    QJsonValue Take(const QString& key) {
        used_.insert(key);
        return object_.value(key);
    }
    // The value at `key` read by `parse(value, where, extra...)`.
    template <class Parse, class... Extra>
    auto Parsed(const QString& key, Parse parse, const Extra&... extra) {
        // Passes the taken value, its path and any extra arguments, so a reader such as DrawingOf
        // can also get a default size and its allowed extensions.
        return parse(Take(key), Where(key), extra...);
    }
    // The object at `key`, for reading its own fields.
    Fields Object(const QString& key) { return Fields(Take(key), Where(key)); }
    // The error names the key inside the message and uses the object's own path, since a missing
    // key has no value of its own to point at.
    QJsonValue Required(const QString& key) {
        if (!Has(key)) Fail(where_, QStringLiteral("\"%1\" is missing").arg(key));
        return Take(key);
    }

    // Optional readers neither take nor check an absent key; it is not in object_ either, so
    // Finish has nothing to report for it.
    QString String(const QString& key, const QString& fallback = {}) {
        return Has(key) ? StringOf(Take(key), Where(key)) : fallback;
    }
    QString RequiredString(const QString& key) { return StringOf(Required(key), Where(key)); }
    double Number(const QString& key, double fallback) {
        return Has(key) ? NumberOf(Take(key), Where(key)) : fallback;
    }
    int Integer(const QString& key, int fallback, int low, int high) {
        if (!Has(key)) return fallback;
        return IntegerOf(Take(key), Where(key), low, high);
    }
    // Only JSON true and false pass; 0, 1 or "yes" fail.
    bool Flag(const QString& key, bool fallback) {
        if (!Has(key)) return fallback;
        const QJsonValue value = Take(key);
        if (!value.isBool()) Fail(Where(key), QStringLiteral("expected true or false"));
        return value.toBool();
    }

    // Reports the first member, in the object's iteration order, that no reader took; it has to
    // run after every read of this object, or keys read later would be reported as unknown.
    void Finish() const {
        for (auto it = object_.begin(); it != object_.end(); ++it)
            if (!used_.contains(it.key())) Fail(Where(it.key()), QStringLiteral("unknown key"));
    }

    static QString StringOf(const QJsonValue& value, const QString& where) {
        if (!value.isString()) Fail(where, QStringLiteral("expected a text"));
        return value.toString();
    }
    static double NumberOf(const QJsonValue& value, const QString& where) {
        if (!value.isDouble()) Fail(where, QStringLiteral("expected a number"));
        return value.toDouble();
    }
    // Only whole numbers within low to high pass: for framesPerSecond (1 to 60) 30 passes, 30.5
    // fails for its fraction and 70 for its range.
    static int IntegerOf(const QJsonValue& value, const QString& where, int low, int high) {
        const double number = NumberOf(value, where);
        if (number != std::floor(number) || number < low || number > high)
            Fail(where, QStringLiteral("expected a whole number from %1 to %2").arg(low).arg(high));
        // The cast is exact, since the value is already known to be whole and inside an int range.
        return int(number);
    }

private:
    QJsonObject object_;
    QString where_;
    // Every key handed out by Take, absent ones included; Finish compares object_ against it.
    QSet<QString> used_;
};

// Checks only that the value is a list; emptiness and length are left to each caller.
QJsonArray ArrayOf(const QJsonValue& value, const QString& where) {
    if (!value.isArray()) Fail(where, QStringLiteral("expected a list"));
    return value.toArray();
}

// The path of a list element: Item("frames", 2) gives "frames[2]".
QString Item(const QString& where, qsizetype index) { return QStringLiteral("%1[%2]").arg(where).arg(index); }

// Numbers of a fixed count: [x, y] or [left, top, width, height].
std::vector<double> NumbersOf(const QJsonValue& value, const QString& where, qsizetype count) {
    const QJsonArray array = ArrayOf(value, where);
    if (array.size() != count) Fail(where, QStringLiteral("expected %1 numbers").arg(count));
    std::vector<double> numbers;
    for (qsizetype i = 0; i < count; ++i) {
        numbers.push_back(Fields::NumberOf(array[i], Item(where, i)));
        // The bound applies to each number on its own, and the error points at that number: [-5,
        // 100001] fails at "[1]".
        if (std::abs(numbers.back()) > 100000) Fail(Item(where, i), QStringLiteral("expected at most 100000 pixels"));
    }
    return numbers;
}

QPointF PointOf(const QJsonValue& value, const QString& where) {
    const auto n = NumbersOf(value, where, 2);
    return {n[0], n[1]};
}

QRectF RectOf(const QJsonValue& value, const QString& where) {
    const auto n = NumbersOf(value, where, 4);
    // Only width and height must be positive; left and top may be negative down to -100000.
    if (n[2] <= 0 || n[3] <= 0) Fail(where, QStringLiteral("width and height must be above 0"));
    return {n[0], n[1], n[2], n[3]};
}

QSize SizeOf(const QJsonValue& value, const QString& where) {
    const auto n = NumbersOf(value, where, 2);
    // Both values must be whole pixels from 1 to 4096: [640, 480] passes, while [640.5, 480] and
    // [0, 480] fail.
    if (n[0] < 1 || n[1] < 1 || n[0] > 4096 || n[1] > 4096 || n[0] != std::floor(n[0]) || n[1] != std::floor(n[1]))
        Fail(where, QStringLiteral("expected a width and a height in whole pixels from 1 to 4096"));
    return {int(n[0]), int(n[1])};
}

QColor ColourOf(const QJsonValue& value, const QString& where) {
    // Only the "#" and six hex digits form passes, so colour names and short forms are refused
    // before QColor sees them.
    static const QRegularExpression form(QStringLiteral("^#[0-9A-Fa-f]{6}$"));
    const QString text = Fields::StringOf(value, where);
    if (!form.match(text).hasMatch()) Fail(where, QStringLiteral("expected a colour \"#RRGGBB\""));
    return QColor(text);
}

// An absent key gives an invalid QColor, which stands for no colour; ShapeOf tests that for its
// stroke.
QColor OptionalColour(Fields& fields, const QString& key) {
    return fields.Has(key) ? fields.Parsed(key, ColourOf) : QColor();
}

// An empty list is allowed here; ProceduresOf rejects one on its own.
QStringList StringsOf(const QJsonValue& value, const QString& where) {
    QStringList strings;
    const QJsonArray array = ArrayOf(value, where);
    for (qsizetype i = 0; i < array.size(); ++i) strings << Fields::StringOf(array[i], Item(where, i));
    return strings;
}

QStringList OptionalStrings(Fields& fields, const QString& key) {
    return fields.Has(key) ? fields.Parsed(key, StringsOf) : QStringList();
}

// A list of objects under `key`, each read by `parse(value, where)`; an
// absent key is an empty list unless it is required.
template <typename Parse>
auto Objects(Fields& fields, const QString& key, Parse parse, bool required = false) {
    using T = decltype(parse(QJsonValue(), QString()));
    // The element type is whatever the parser returns, so one template serves shapes, frames,
    // hotspots, sounds and the rest.
    std::vector<T> objects;
    // An absent optional key is not taken and gives an empty list; a required one goes through
    // Required, which names the missing key.
    if (!required && !fields.Has(key)) return objects;
    const QString where = fields.Where(key);
    const QJsonArray array = ArrayOf(required ? fields.Required(key) : fields.Take(key), where);
    // Each element gets its own path, so errors point at, for example, frames[3].hotspots[1].
    for (qsizetype i = 0; i < array.size(); ++i) objects.push_back(parse(array[i], Item(where, i)));
    return objects;
}

// --- Pictures ------------------------------------------------------------

Shape ShapeOf(const QJsonValue& value, const QString& where) {
    // Every kind present is read and counted before the count is checked, so an object with both
    // "rect" and "line" fails with the one-of message instead of an unknown key; the last kind
    // read sets shape.kind.
    Fields f(value, where);
    Shape shape;
    int kinds = 0;
    if (f.Has(QStringLiteral("rect"))) {
        shape.kind = Shape::Kind::Rect;
        shape.rect = f.Parsed(QStringLiteral("rect"), RectOf);
        ++kinds;
    }
    if (f.Has(QStringLiteral("ellipse"))) {
        shape.kind = Shape::Kind::Ellipse;
        shape.rect = f.Parsed(QStringLiteral("ellipse"), RectOf);
        ++kinds;
    }
    if (f.Has(QStringLiteral("polygon"))) {
        shape.kind = Shape::Kind::Polygon;
        const QString at = f.Where(QStringLiteral("polygon"));
        const QJsonArray points = ArrayOf(f.Take(QStringLiteral("polygon")), at);
        // Fewer than three points fails before any point is read.
        if (points.size() < 3) Fail(at, QStringLiteral("a polygon needs at least 3 points"));
        for (qsizetype i = 0; i < points.size(); ++i) shape.points << PointOf(points[i], Item(at, i));
        ++kinds;
    }
    if (f.Has(QStringLiteral("line"))) {
        shape.kind = Shape::Kind::Line;
        // A line is [x1, y1, x2, y2] with the same per-number bound as rectangles but no rule for
        // positive width or height.
        const auto n = f.Parsed(QStringLiteral("line"), NumbersOf, 4);
        shape.line = QLineF(n[0], n[1], n[2], n[3]);
        ++kinds;
    }
    if (f.Has(QStringLiteral("text"))) {
        shape.kind = Shape::Kind::Text;
        shape.text = f.String(QStringLiteral("text"));
        // "at", "font", "size", "bold" and "italic" are taken only in the text branch, so giving
        // any of them on a rect or a line leaves it unread and Finish rejects it.
        shape.at = PointOf(f.Required(QStringLiteral("at")), f.Where(QStringLiteral("at")));
        shape.font = f.String(QStringLiteral("font"), QStringLiteral("DejaVu Sans"));
        shape.size = f.Number(QStringLiteral("size"), 12);
        if (shape.size <= 0 || shape.size > 1000)
            Fail(f.Where(QStringLiteral("size")), QStringLiteral("expected more than 0 and at most 1000 points"));
        shape.bold = f.Flag(QStringLiteral("bold"), false);
        shape.italic = f.Flag(QStringLiteral("italic"), false);
        ++kinds;
    }
    if (kinds != 1) Fail(where, QStringLiteral("a shape is exactly one of rect, ellipse, polygon, line, text"));
    shape.fill = OptionalColour(f, QStringLiteral("fill"));
    shape.fillBottom = OptionalColour(f, QStringLiteral("fillBottom"));
    shape.outline = OptionalColour(f, QStringLiteral("stroke"));
    // The width defaults to 1 and may be 0.
    shape.width = f.Number(QStringLiteral("width"), 1);
    if (shape.width < 0 || shape.width > 1000)
        Fail(f.Where(QStringLiteral("width")), QStringLiteral("expected 0 to 1000 pixels"));
    // Rects, ellipses and polygons may have no colour at all, but a line or a text without
    // "stroke" fails.
    if ((shape.kind == Shape::Kind::Line || shape.kind == Shape::Kind::Text) && !shape.outline.isValid())
        Fail(where, QStringLiteral("lines and texts need a \"stroke\" colour"));
    // Finish runs last, after the colour and width keys shared by every kind have been taken.
    f.Finish();
    return shape;
}

// A picture object. `size` is the size the picture has where it is used (the
// game picture, the hotspot); "size" in the description overrides it.
Drawing DrawingOf(const QJsonValue& value, const QString& where, QSize size, const QStringList& extensions) {
    Fields f(value, where);
    Drawing drawing;
    drawing.file = f.RequiredString(QStringLiteral("file"));
    // section(u'.', -1) keeps the text after the last dot, so "Hall.BMP" gives "bmp"; a name with
    // no dot would give the whole name, which is why the dot is tested separately.
    const QString suffix = drawing.file.section(u'.', -1).toLower();
    if (!drawing.file.contains(u'.') || !extensions.contains(suffix))
        Fail(f.Where(QStringLiteral("file")), QStringLiteral("the file name must end in .%1").arg(extensions.join(" or .")));
    // The size of the place of use applies unless the description gives its own "size".
    drawing.size = f.Has(QStringLiteral("size")) ? f.Parsed(QStringLiteral("size"), SizeOf) : size;
    drawing.fill = OptionalColour(f, QStringLiteral("fill"));
    drawing.fillBottom = OptionalColour(f, QStringLiteral("fillBottom"));
    drawing.shapes = Objects(f, QStringLiteral("shapes"), ShapeOf);
    f.Finish();
    return drawing;
}

// The extensions accepted for every picture except cursors and water masks: frame backgrounds,
// hotspot pictures, item icons, media frames and scheme pictures.
const QStringList kPictureFormats = {QStringLiteral("bmp"), QStringLiteral("jpg")};

// --- Media -----------------------------------------------------------------

// The frames of an animation or a video: pictures without a file of their
// own, all of one size.
std::vector<Drawing> FramesOf(Fields& f, QSize size) {
    // Frames are required and at least one must be given.
    const QString where = f.Where(QStringLiteral("frames"));
    const QJsonArray array = ArrayOf(f.Required(QStringLiteral("frames")), where);
    if (array.isEmpty()) Fail(where, QStringLiteral("expected at least one frame"));
    std::vector<Drawing> frames;
    for (qsizetype i = 0; i < array.size(); ++i) {
        if (!array[i].isObject()) Fail(Item(where, i), QStringLiteral("expected an object"));
        QJsonObject frame = array[i].toObject();
        // A frame may not bring its own file or size: every frame is drawn at the size of its
        // video or animation.
        if (frame.contains(QStringLiteral("file")) || frame.contains(QStringLiteral("size")))
            Fail(Item(where, i), QStringLiteral("a frame takes the file name and size of its whole"));
        // The inserted name exists only to satisfy the extension rule in DrawingOf.
        frame.insert(QStringLiteral("file"), QStringLiteral("frame.bmp"));
        frames.push_back(DrawingOf(frame, Item(where, i), size, kPictureFormats));
    }
    return frames;
}

// [[a, b], ...] pairs of numbers.
std::vector<std::pair<double, double>> PairsOf(Fields& f, const QString& key) {
    const QString where = f.Where(key);
    // The key is taken without a presence check, so a missing "tones" or "notes" arrives undefined
    // and fails as "expected a list".
    const QJsonArray array = ArrayOf(f.Take(key), where);
    std::vector<std::pair<double, double>> pairs;
    for (qsizetype i = 0; i < array.size(); ++i) {
        const QJsonArray pair = ArrayOf(array[i], Item(where, i));
        if (pair.size() != 2) Fail(Item(where, i), QStringLiteral("expected two numbers"));
        pairs.emplace_back(Fields::NumberOf(pair[0], Item(where, i)), Fields::NumberOf(pair[1], Item(where, i)));
        // Only the second number, the length, is checked here; each caller checks the first number
        // itself.
        if (pairs.back().second < 1 || pairs.back().second > 60000)
            Fail(Item(where, i), QStringLiteral("expected a length from 1 to 60000 milliseconds"));
    }
    // Emptiness is checked after the loop, so an element error is reported before an empty-list
    // error can arise.
    if (pairs.empty()) Fail(where, QStringLiteral("expected at least one entry"));
    return pairs;
}

SoundFile SoundFileOf(const QJsonValue& value, const QString& where) {
    Fields f(value, where);
    SoundFile sound;
    sound.file = f.RequiredString(QStringLiteral("file"));
    const QString suffix = sound.file.section(u'.', -1).toLower();
    // The extension decides which list is read: ".wav" reads "tones" as [hertz, ms] pairs and
    // ".mid" reads "notes" as [key, ms]; the other list's key stays unread and fails in Finish.
    if (suffix == QStringLiteral("wav")) {
        for (const auto& [hertz, ms] : PairsOf(f, QStringLiteral("tones"))) {
            if (hertz < 0 || hertz > 4000) Fail(f.Where(QStringLiteral("tones")), QStringLiteral("expected 0 to 4000 hertz"));
            // The length may be fractional and is truncated: 250.7 becomes 250 milliseconds.
            sound.tones.push_back({hertz, int(ms), 0.25});
        }
    } else if (suffix == QStringLiteral("mid")) {
        for (const auto& [key, ms] : PairsOf(f, QStringLiteral("notes"))) {
            // Keys must be whole, so [60.5, 200] fails; key 0 is a rest.
            if (key < 0 || key > 127 || key != std::floor(key))
                Fail(f.Where(QStringLiteral("notes")), QStringLiteral("expected keys from 0 (a rest) to 127"));
            sound.notes.push_back({int(key), int(ms)});
        }
    } else {
        Fail(f.Where(QStringLiteral("file")), QStringLiteral("the file name must end in .wav or .mid"));
    }
    f.Finish();
    return sound;
}

VideoFile VideoFileOf(const QJsonValue& value, const QString& where) {
    Fields f(value, where);
    VideoFile video;
    video.file = f.RequiredString(QStringLiteral("file"));
    if (!video.file.endsWith(QStringLiteral(".avi"), Qt::CaseInsensitive))
        Fail(f.Where(QStringLiteral("file")), QStringLiteral("the file name must end in .avi"));
    // The frame rate defaults to 10 and must be 1 to 60.
    video.framesPerSecond = f.Integer(QStringLiteral("framesPerSecond"), 10, 1, 60);
    // A video must give its size, unlike an animation, which takes its hotspot's size; every frame
    // is drawn at it.
    const QSize size = SizeOf(f.Required(QStringLiteral("size")), f.Where(QStringLiteral("size")));
    video.frames = FramesOf(f, size);
    f.Finish();
    return video;
}

ChannelRow ChannelRowOf(const QJsonValue& value, const QString& where) {
    Fields f(value, where);
    ChannelRow row;
    // The channel defaults to 1 and must be 1 to 7.
    row.channel = f.Integer(QStringLiteral("channel"), 1, 1, 7);
    const QString request = f.String(QStringLiteral("request"));
    // With no request, row.request keeps the ChannelRow default; "stop" is stored as 3 and
    // "volume" as 4.
    if (request == QStringLiteral("stop"))
        row.request = 3;
    else if (request == QStringLiteral("volume"))
        row.request = 4;
    else if (!request.isEmpty())
        Fail(f.Where(QStringLiteral("request")), QStringLiteral("expected \"stop\" or \"volume\""));
    row.fade = f.Flag(QStringLiteral("fade"), false);
    row.loop = f.Flag(QStringLiteral("loop"), false);
    // Volume runs from 0 to 10 and defaults to 10.
    row.volume = f.Number(QStringLiteral("volume"), 10);
    if (row.volume < 0 || row.volume > 10) Fail(f.Where(QStringLiteral("volume")), QStringLiteral("expected 0 to 10"));
    // An empty file is allowed; only non-empty names are looked up among the sounds by the
    // Checker.
    row.file = f.String(QStringLiteral("file"));
    f.Finish();
    return row;
}

// The channel rows and their fade time, as frames and actions give them.
void ChannelsOf(Fields& f, std::vector<ChannelRow>& rows, double& fadeMs) {
    // The rows and the fade are read the same way for frames and actions, so both accept the same
    // keys.
    rows = Objects(f, QStringLiteral("channels"), ChannelRowOf);
    fadeMs = f.Number(QStringLiteral("fadeMilliseconds"), 0);
    if (fadeMs < 0 || fadeMs > 60000) Fail(f.Where(QStringLiteral("fadeMilliseconds")), QStringLiteral("expected 0 to 60000"));
    // Every row is compared with all earlier rows, and the later one is reported: channels 2, 5, 2
    // fail at channels[2].
    for (std::size_t i = 0; i < rows.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (rows[i].channel == rows[j].channel)
                Fail(Item(f.Where(QStringLiteral("channels")), qsizetype(i)), QStringLiteral("channel %1 is given twice").arg(rows[i].channel));
}

// --- Game objects ----------------------------------------------------------

TextBox TextBoxOf(const QJsonValue& value, const QString& where) {
    Fields f(value, where);
    TextBox box;
    box.caption = f.RequiredString(QStringLiteral("caption"));
    const QPointF at = PointOf(f.Required(QStringLiteral("at")), f.Where(QStringLiteral("at")));
    // toPoint rounds to whole pixels: [10.6, 3.2] becomes (11, 3).
    box.at = at.toPoint();
    // The font defaults to an empty text, while shape texts default to "DejaVu Sans".
    box.font = f.String(QStringLiteral("font"));
    box.size = f.Number(QStringLiteral("size"), 12);
    if (box.size <= 0 || box.size > 1000) Fail(f.Where(QStringLiteral("size")), QStringLiteral("expected more than 0 and at most 1000 points"));
    box.bold = f.Flag(QStringLiteral("bold"), false);
    box.italic = f.Flag(QStringLiteral("italic"), false);
    box.underline = f.Flag(QStringLiteral("underline"), false);
    box.strikethrough = f.Flag(QStringLiteral("strikethrough"), false);
    // Text colour defaults to black when "colour" is absent.
    box.colour = f.Has(QStringLiteral("colour")) ? f.Parsed(QStringLiteral("colour"), ColourOf)
                                                 : QColor(Qt::black);
    f.Finish();
    return box;
}

Transition TransitionOf(const QJsonValue& value, const QString& where) {
    Fields t(value, where);
    Transition transition;
    // The transition number defaults to 0 and its length to 1000 ms, at most 600000.
    transition.number = t.Integer(QStringLiteral("number"), 0, 0, 32767);
    transition.milliseconds = t.Number(QStringLiteral("milliseconds"), 1000);
    if (transition.milliseconds < 0 || transition.milliseconds > 600000)
        Fail(t.Where(QStringLiteral("milliseconds")), QStringLiteral("expected 0 to 600000"));
    t.Finish();
    return transition;
}

// The water's rectangle goes to the player as 16-bit twips: 2184 pixels at
// most either way. The mask is a picture without a file name of its own.
Water WaterOf(const QJsonValue& value, const QString& where, const QString& frameName) {
    Fields f(value, where);
    Water water;
    const QString rectAt = f.Where(QStringLiteral("rect"));
    const QRectF rect = RectOf(f.Required(QStringLiteral("rect")), rectAt);
    // toRect rounds, so comparing the result with the original rejects fractions: [0, 0, 100.5,
    // 50] fails.
    water.rect = rect.toRect();
    if (QRectF(water.rect) != rect) Fail(rectAt, QStringLiteral("expected whole pixels"));
    const QRect& r = water.rect;
    // Each value is bounded on its own: x and y from 0, width and height from 1, all at most 2184.
    if (r.x() < 0 || r.y() < 0 || r.width() < 1 || r.height() < 1 || r.x() > 2184 || r.y() > 2184 ||
        r.width() > 2184 || r.height() > 2184)
        Fail(rectAt, QStringLiteral("expected a rectangle inside 0 to 2184 pixels"));
    // Setting defaults to 5 and speed to 8, both within 16-bit signed ranges.
    water.setting = f.Integer(QStringLiteral("setting"), 5, -32768, 32767);
    water.speed = f.Integer(QStringLiteral("speed"), 8, -32768, 32765);
    // reversed is taken only when present, so an absent key leaves the default held by Water
    // itself.
    if (f.Has(QStringLiteral("reversed"))) water.reversed = f.Flag(QStringLiteral("reversed"), false);
    QJsonObject mask = f.Required(QStringLiteral("mask")).toObject();
    if (mask.contains(QStringLiteral("file")))
        Fail(f.Where(QStringLiteral("mask")), QStringLiteral("the mask is always <frame>.rwm: no \"file\""));
    // "mask.bmp" only passes the bmp-only rule in DrawingOf; the file name is replaced by
    // <frame>.rwm right after.
    mask.insert(QStringLiteral("file"), QStringLiteral("mask.bmp"));
    // What the author leaves unpainted stays still.
    if (!mask.contains(QStringLiteral("fill"))) mask.insert(QStringLiteral("fill"), QStringLiteral("#ffffff"));
    // The mask is drawn at the water rectangle's size unless it gives its own "size".
    water.mask = DrawingOf(mask, f.Where(QStringLiteral("mask")), water.rect.size(), {QStringLiteral("bmp")});
    water.mask.file = frameName + QStringLiteral(".rwm");
    f.Finish();
    return water;
}

Action ActionOf(const QJsonValue& value, const QString& where) {
    Action action;
    // An absent "action" arrives undefined and gives a default Action, so hotspots and item
    // actions may leave it out.
    if (value.isUndefined()) return action;
    Fields f(value, where);
    // The single "variable" is the only thing that sets action.change; the "variables" lists are
    // separate, and both may be given.
    if (f.Has(QStringLiteral("variable"))) {
        Fields v = f.Object(QStringLiteral("variable"));
        action.variable = v.RequiredString(QStringLiteral("name"));
        const QJsonValue to = v.Required(QStringLiteral("to"));
        if (to.isBool())
            action.change = to.toBool() ? Action::Change::True : Action::Change::False;
        else if (to == QJsonValue(QStringLiteral("invert")))
            action.change = Action::Change::Invert;
        else
            Fail(v.Where(QStringLiteral("to")), QStringLiteral("expected true, false or \"invert\""));
        v.Finish();
    }
    if (f.Has(QStringLiteral("variables"))) {
        Fields lists = f.Object(QStringLiteral("variables"));
        action.setFalse = OptionalStrings(lists, QStringLiteral("false"));
        action.setTrue = OptionalStrings(lists, QStringLiteral("true"));
        action.invert = OptionalStrings(lists, QStringLiteral("invert"));
        lists.Finish();
    }
    // The message is set only when the key is present, so an empty text is still a message,
    // distinct from none; messageInFrame defaults to true.
    if (f.Has(QStringLiteral("message"))) action.message = f.String(QStringLiteral("message"));
    action.messageInFrame = f.Flag(QStringLiteral("messageInFrame"), true);
    action.disappear = f.Flag(QStringLiteral("disappear"), false);
    action.endGame = f.Flag(QStringLiteral("endGame"), false);
    action.goTo = f.String(QStringLiteral("goTo"));
    action.goBack = f.Flag(QStringLiteral("goBack"), false);
    // The transition is optional and stays unset when absent.
    if (f.Has(QStringLiteral("transition")))
        action.transition = f.Parsed(QStringLiteral("transition"), TransitionOf);
    action.script = f.String(QStringLiteral("script"));
    // A sound names its file and may loop; the name is resolved against the sounds list by the
    // Checker.
    if (f.Has(QStringLiteral("sound"))) {
        Fields sound = f.Object(QStringLiteral("sound"));
        action.sound = sound.RequiredString(QStringLiteral("file"));
        action.soundLoops = sound.Flag(QStringLiteral("loop"), false);
        sound.Finish();
    }
    if (f.Has(QStringLiteral("video"))) {
        Fields v = f.Object(QStringLiteral("video"));
        VideoPlay video;
        video.file = v.RequiredString(QStringLiteral("file"));
        video.natural = v.Flag(QStringLiteral("naturalSize"), false);
        video.cutScene = v.Flag(QStringLiteral("cutScene"), false);
        // A rectangle is required unless the video plays at natural size outside a cut scene; in
        // that case "rect" is never taken and Finish rejects one that is given.
        if (!video.natural || video.cutScene) {
            const QRectF rect = RectOf(v.Required(QStringLiteral("rect")), v.Where(QStringLiteral("rect")));
            // toRect rounds fractional values here instead of rejecting them.
            video.rect = rect.toRect();
        }
        v.Finish();
        action.video = video;
    }
    // Channels are read last, just before Finish, like those of frames.
    ChannelsOf(f, action.channels, action.fadeMs);
    f.Finish();
    return action;
}

Hotspot HotspotOf(const QJsonValue& value, const QString& where) {
    Fields f(value, where);
    Hotspot hotspot;
    hotspot.name = f.String(QStringLiteral("name"));
    const QString rectAt = f.Where(QStringLiteral("rect"));
    const QRectF rect = RectOf(f.Required(QStringLiteral("rect")), rectAt);
    hotspot.rect = rect.toRect();
    // Fractions are rejected as for water: the rounded rectangle must equal the one given.
    if (QRectF(hotspot.rect) != rect) Fail(rectAt, QStringLiteral("expected whole pixels"));
    // The player shrinks every hotspot by 2 pixels on each side.
    if (hotspot.rect.width() < 5 || hotspot.rect.height() < 5)
        Fail(rectAt, QStringLiteral("a hotspot must be at least 5 x 5 pixels"));
    // The picture defaults to the hotspot's own size.
    if (f.Has(QStringLiteral("picture")))
        hotspot.picture = f.Parsed(QStringLiteral("picture"), DrawingOf,
                                    hotspot.rect.size(), kPictureFormats);
    if (f.Has(QStringLiteral("animation"))) {
        // The picture is read first, so giving both fails at the animation.
        if (hotspot.picture) Fail(where, QStringLiteral("a hotspot has either a \"picture\" or an \"animation\""));
        Fields a = f.Object(QStringLiteral("animation"));
        Animation animation;
        animation.file = a.RequiredString(QStringLiteral("file"));
        if (!animation.file.endsWith(QStringLiteral(".gif"), Qt::CaseInsensitive))
            Fail(a.Where(QStringLiteral("file")), QStringLiteral("the file name must end in .gif"));
        // The delay defaults to 100 ms, within 10 to 10000; speed defaults to 0, within 0 to 1000.
        animation.delayMs = a.Integer(QStringLiteral("delayMilliseconds"), 100, 10, 10000);
        animation.speed = a.Integer(QStringLiteral("speed"), 0, 0, 1000);
        // Animation frames are drawn at the hotspot's size.
        animation.frames = FramesOf(a, hotspot.rect.size());
        a.Finish();
        hotspot.animation = animation;
    }
    // stretch defaults to true.
    hotspot.stretch = f.Flag(QStringLiteral("stretch"), true);
    hotspot.cursor = f.String(QStringLiteral("cursor"));
    if (f.Has(QStringLiteral("visibleWhen"))) {
        Fields when = f.Object(QStringLiteral("visibleWhen"));
        hotspot.visibleWhenFalse = OptionalStrings(when, QStringLiteral("false"));
        hotspot.visibleWhenTrue = OptionalStrings(when, QStringLiteral("true"));
        when.Finish();
    }
    // Parsed takes "action" even when absent, so ActionOf sees undefined and returns a default
    // Action.
    hotspot.action = f.Parsed(QStringLiteral("action"), ActionOf);
    hotspot.pickUp = f.String(QStringLiteral("pickUp"));
    // Each item action must name its item; its action may be left out.
    hotspot.itemActions = Objects(f, QStringLiteral("itemActions"), [](const QJsonValue& v, const QString& at) {
        Fields i(v, at);
        ItemAction itemAction;
        itemAction.item = i.RequiredString(QStringLiteral("item"));
        itemAction.action = i.Parsed(QStringLiteral("action"), ActionOf);
        i.Finish();
        return itemAction;
    });
    f.Finish();
    return hotspot;
}

Frame FrameOf(const QJsonValue& value, const QString& where, QSize gameSize) {
    Fields f(value, where);
    Frame frame;
    frame.name = f.RequiredString(QStringLiteral("name"));
    // Exactly one of the two is allowed: both, or neither, fail here.
    if (f.Has(QStringLiteral("background")) == f.Has(QStringLiteral("colour")))
        Fail(where, QStringLiteral("a frame has either a \"background\" picture or a \"colour\""));
    if (f.Has(QStringLiteral("background")))
        frame.picture = f.Parsed(QStringLiteral("background"), DrawingOf,
                                  gameSize, kPictureFormats);
    frame.colour = OptionalColour(f, QStringLiteral("colour"));
    frame.tiled = f.Flag(QStringLiteral("tiled"), false);
    if (f.Has(QStringLiteral("timer"))) {
        Fields t = f.Object(QStringLiteral("timer"));
        FrameTimer timer;
        timer.seconds = t.Number(QStringLiteral("seconds"), 0);
        // The frame timer counts in whole milliseconds up to 65535.
        if (timer.seconds <= 0 || timer.seconds * 1000 > 65535)
            Fail(t.Where(QStringLiteral("seconds")), QStringLiteral("expected more than 0 and at most 65.535 seconds"));
        timer.target = t.RequiredString(QStringLiteral("target"));
        if (t.Has(QStringLiteral("transition")))
            timer.transition = t.Parsed(QStringLiteral("transition"), TransitionOf);
        t.Finish();
        frame.timer = timer;
    }
    if (f.Has(QStringLiteral("water"))) {
        // Water is read after the background and the tiled flag, so it is refused on a colour
        // frame or a tiled background.
        if (!frame.picture || frame.tiled)
            Fail(f.Where(QStringLiteral("water")), QStringLiteral("only an untiled background picture carries water"));
        // The frame name is passed on because the mask file is named after the frame.
        frame.water = f.Parsed(QStringLiteral("water"), WaterOf, frame.name);
    }
    frame.script = f.String(QStringLiteral("script"));
    frame.texts = Objects(f, QStringLiteral("texts"), TextBoxOf);
    frame.hotspots = Objects(f, QStringLiteral("hotspots"), HotspotOf);
    // A frame takes channels and fade like an action, read just before Finish.
    ChannelsOf(f, frame.channels, frame.fadeMs);
    f.Finish();
    return frame;
}

InventoryItem ItemOf(const QJsonValue& value, const QString& where) {
    Fields f(value, where);
    InventoryItem item;
    item.name = f.RequiredString(QStringLiteral("name"));
    // An icon defaults to 32 × 32 pixels.
    item.icon = DrawingOf(f.Required(QStringLiteral("icon")), f.Where(QStringLiteral("icon")), QSize(32, 32),
                          kPictureFormats);
    f.Finish();
    return item;
}

Combination CombinationOf(const QJsonValue& value, const QString& where) {
    Fields f(value, where);
    Combination c;
    c.dragged = f.RequiredString(QStringLiteral("dragged"));
    c.target = f.RequiredString(QStringLiteral("target"));
    // Both removals default to false; newItem and script default to empty texts.
    c.removeDragged = f.Flag(QStringLiteral("removeDragged"), false);
    c.removeTarget = f.Flag(QStringLiteral("removeTarget"), false);
    c.newItem = f.String(QStringLiteral("newItem"));
    c.script = f.String(QStringLiteral("script"));
    f.Finish();
    return c;
}

WelcomeScheme WelcomeSchemeOf(const QJsonValue& value, const QString& where) {
    Fields f(value, where);
    WelcomeScheme scheme;
    scheme.name = f.RequiredString(QStringLiteral("name"));
    // Pictures are required and default to 150 × 30 each; exactly four must be given.
    scheme.pictures = Objects(
        f, QStringLiteral("pictures"),
        [](const QJsonValue& v, const QString& at) { return DrawingOf(v, at, QSize(150, 30), kPictureFormats); }, true);
    if (scheme.pictures.size() != 4)
        Fail(f.Where(QStringLiteral("pictures")), QStringLiteral("expected four pictures: Start, Load, Exit, background"));
    const QString coloursAt = f.Where(QStringLiteral("colours"));
    const QJsonArray colours = ArrayOf(f.Required(QStringLiteral("colours")), coloursAt);
    // Three or four colours are accepted; each must be a "#RRGGBB" text.
    if (colours.size() < 3 || colours.size() > 4)
        Fail(coloursAt, QStringLiteral("expected 3 or 4 colours: window, title, labels, buttons"));
    for (qsizetype i = 0; i < colours.size(); ++i) scheme.colours.push_back(ColourOf(colours[i], Item(coloursAt, i)));
    scheme.titleHidden = f.Flag(QStringLiteral("titleHidden"), false);
    f.Finish();
    return scheme;
}

Cursor CursorOf(const QJsonValue& value, const QString& where) {
    Fields f(value, where);
    // The hot spot is taken through f, while the rest of the object goes to DrawingOf as a copy.
    const QJsonValue hotSpot = f.Required(QStringLiteral("hotSpot"));
    Cursor cursor;
    // The rest of the object is a picture; hand it over without the hot spot.
    QJsonObject picture = value.toObject();
    picture.remove(QStringLiteral("hotSpot"));
    // Every other key is marked as taken in f so that f's Finish stays quiet; DrawingOf's own
    // Finish reports any of them it does not know.
    for (const QString& key : picture.keys()) f.Take(key);
    // Cursors default to 32 × 32 and must end in ".cur".
    cursor.picture = DrawingOf(picture, where, QSize(32, 32), {QStringLiteral("cur")});
    // A cursor directory entry holds width and height in one byte each.
    if (cursor.picture.size.width() > 255 || cursor.picture.size.height() > 255)
        Fail(where, QStringLiteral("a cursor is at most 255 x 255 pixels"));
    cursor.hotSpot = PointOf(hotSpot, f.Where(QStringLiteral("hotSpot"))).toPoint();
    // toPoint rounds, and QRect(QPoint(0, 0), size) spans 0 to width − 1, so for a 32 × 32 cursor
    // the hot spot runs from (0, 0) to (31, 31).
    if (!QRect(QPoint(0, 0), cursor.picture.size).contains(cursor.hotSpot))
        Fail(f.Where(QStringLiteral("hotSpot")), QStringLiteral("must lie inside the cursor"));
    f.Finish();
    return cursor;
}

// The General file's values, by the names the player uses for them.
struct ProjectField {
    const char* key;
    // Takes the key from f and writes its value into one member of ProjectInformation, keeping the
    // member's current value when the key is absent.
    std::function<void(ProjectInformation&, Fields&, const QString&)> read;
};

template <typename T>
ProjectField Text(const char* key, T ProjectInformation::*member) {
    // The member's current value, from a default ProjectInformation, is the fallback, so absent
    // keys keep that struct's defaults.
    return {key, [member](ProjectInformation& p, Fields& f, const QString& k) { p.*member = f.String(k, p.*member); }};
}

template <typename T>
ProjectField Whole(const char* key, T ProjectInformation::*member, int low, int high) {
    // The range check runs on int before the value is cast to the member's type.
    return {key, [=](ProjectInformation& p, Fields& f, const QString& k) { p.*member = T(f.Integer(k, p.*member, low, high)); }};
}

ProjectField Switch(const char* key, bool ProjectInformation::*member) {
    return {key, [member](ProjectInformation& p, Fields& f, const QString& k) { p.*member = f.Flag(k, p.*member); }};
}

ProjectInformation ProjectOf(const QJsonValue& value, const QString& where) {
    using P = ProjectInformation;
    // Built once and read in table order; any project key not listed is never taken and fails in
    // Finish as unknown.
    static const std::vector<ProjectField> table = {
        Text("ProjectName", &P::ProjectName),
        Text("GameTitle", &P::GameTitle),
        Text("StartFrame", &P::StartFrame),
        Text("GameVersion", &P::GameVersion),
        Whole("GameWidth", &P::GameWidth, 1, 4096),
        Whole("GameHeight", &P::GameHeight, 1, 4096),
        Text("AuthorName", &P::AuthorName),
        Text("AuthorEmail", &P::AuthorEmail),
        Text("AuthorWebSite", &P::AuthorWebSite),
        Whole("OfferResolutionChange", &P::OfferResolutionChange, -32768, 32767),
        Text("WelcomeScheme", &P::WelcomeScheme),
        Switch("DisableLoadGame", &P::DisableLoadGame),
        Switch("DisableSaveGame", &P::DisableSaveGame),
        Whole("InventorySpacingX", &P::InventorySpacingX, -100000, 100000),
        Whole("InventorySpacingY", &P::InventorySpacingY, -100000, 100000),
        Switch("InventoryEnabled", &P::InventoryEnabled),
        Switch("InventoryOpenAnimated", &P::InventoryOpenAnimated),
        Switch("InventoryCloseAnimated", &P::InventoryCloseAnimated),
        Switch("HideEmptyInventory", &P::HideEmptyInventory),
        Switch("OpenInventoryOnPickUp", &P::OpenInventoryOnPickUp),
        Switch("CustomInventoryPictures", &P::CustomInventoryPictures),
        Text("InventoryButtonPicture", &P::InventoryButtonPicture),
        Text("InventoryBackgroundPicture", &P::InventoryBackgroundPicture),
        Whole("DisplayResolution", &P::DisplayResolution, 0, 2),
        Text("DefaultCursorFile", &P::DefaultCursorFile),
        Switch("RunInWindow", &P::RunInWindow),
        Switch("SkipWelcomeScreen", &P::SkipWelcomeScreen),
        Switch("HideProductLogo", &P::HideProductLogo),
        Switch("HideTransitionsOption", &P::HideTransitionsOption),
        Switch("HideEffectsOption", &P::HideEffectsOption),
        Switch("DisableMenuBar", &P::DisableMenuBar),
    };
    Fields f(value, where);
    // The five required keys are checked up front, because each table reader treats its key as
    // optional.
    for (const char* required : {"ProjectName", "GameTitle", "StartFrame", "GameWidth", "GameHeight"})
        if (!f.Has(QString::fromLatin1(required))) Fail(where, QStringLiteral("\"%1\" is missing").arg(required));
    ProjectInformation project;
    for (const ProjectField& field : table) field.read(project, f, QString::fromLatin1(field.key));
    f.Finish();
    return project;
}

Procedures ProceduresOf(const QJsonValue& value, const QString& where) {
    Fields f(value, where);
    Procedures procedures;
    // scrambled defaults to false; lines are required and may not be empty.
    procedures.scrambled = f.Flag(QStringLiteral("scrambled"), false);
    procedures.lines = StringsOf(f.Required(QStringLiteral("lines")), f.Where(QStringLiteral("lines")));
    if (procedures.lines.isEmpty()) Fail(f.Where(QStringLiteral("lines")), QStringLiteral("expected at least one line"));
    f.Finish();
    return procedures;
}

// --- Checks across the description -----------------------------------------

// A text that goes into a project file must survive the trip through the
// code page, and a quoted item cannot hold a double quote or a line end.
void CheckStored(const QString& text, const QString& where, bool quoted = true) {
    // The text must come back unchanged after a round trip through EncodeAnsi and DecodeAnsi; a
    // character the code page lacks comes back different and fails.
    if (DecodeAnsi(EncodeAnsi(text)) != text)
        Fail(where, QStringLiteral("\"%1\" has characters the code page %2 cannot hold").arg(text, CodePage()));
    if (text.contains(u'\r') || text.contains(u'\n')) Fail(where, QStringLiteral("a line end cannot be stored"));
    // Scripts, procedure lines and shape texts pass quoted = false, so they may hold double
    // quotes.
    if (quoted && text.contains(u'"')) Fail(where, QStringLiteral("a double quote cannot be stored"));
}

void CheckFileName(const QString& name, const QString& where) {
    static const QRegularExpression bad(QStringLiteral(R"([\\/:*?"<>|])"));
    if (name.isEmpty() || name.contains(bad) || name.startsWith(u'.'))
        Fail(where, QStringLiteral("\"%1\" is not a usable file name").arg(name));
    CheckStored(name, where);
}

// Scripts are stored with a vertical bar for each double quote, so a bar of
// their own would come back as a quote.
void CheckScript(const QString& script, const QString& where) {
    // A bar is refused before the code page check, so the bar message comes first.
    if (script.contains(u'|')) Fail(where, QStringLiteral("a script cannot contain \"|\""));
    CheckStored(script, where, false);
}

// Gathers name lists from the whole description up front, so any part can refer to a frame,
// cursor, item, sound or video that appears later. Run walks the description once; pictures_ grows
// as pictures are checked, so a repeated file fails where it appears the second time.
class Checker {
public:
    // Cursor, sound and video names are lowercased for lookup without regard to case; frame and
    // item names keep their case, so references to them must match exactly.
    explicit Checker(const Description& d) : d_(d) {
        for (const Frame& frame : d.frames) frames_ << frame.name;
        for (const Cursor& cursor : d.cursors) cursors_ << cursor.picture.file.toLower();
        for (const InventoryItem& item : d.items) items_ << item.name;
        for (const SoundFile& sound : d.sounds) sounds_ << sound.file.toLower();
        for (const VideoFile& video : d.videos) videos_ << video.file.toLower();
    }

    void Run() {
        CheckProject();
        QSet<QString> declared;
        for (qsizetype i = 0; i < d_.variables.size(); ++i) {
            CheckStored(d_.variables[i], Item(QStringLiteral("variables"), i));
            // The empty name and "***" are refused as variable names.
            if (d_.variables[i].isEmpty() || d_.variables[i] == QStringLiteral("***"))
                Fail(Item(QStringLiteral("variables"), i), QStringLiteral("not a usable variable name"));
        }
        for (qsizetype i = 0; i < d_.variantVariables.size(); ++i) {
            CheckStored(d_.variantVariables[i], Item(QStringLiteral("variantVariables"), i));
            if (d_.variantVariables[i].isEmpty() || d_.variantVariables[i] == QStringLiteral("***"))
                Fail(Item(QStringLiteral("variantVariables"), i), QStringLiteral("not a usable variable name"));
        }
        if (d_.procedures)
            for (qsizetype i = 0; i < d_.procedures->lines.size(); ++i) {
                const QString where = Item(QStringLiteral("procedures.lines"), i);
                CheckStored(d_.procedures->lines[i], where, false);
                // Scrambling shifts the 95 characters from the blank to the
                // tilde within 94 places: a tilde would come back as a blank.
                if (d_.procedures->scrambled && d_.procedures->lines[i].contains(u'~'))
                    Fail(where, QStringLiteral("a scrambled line cannot hold \"~\""));
            }
        for (qsizetype i = 0; i < qsizetype(d_.cursors.size()); ++i) {
            const QString where = Item(QStringLiteral("cursors"), i);
            CheckFileName(d_.cursors[i].picture.file, where + QStringLiteral(".file"));
            // A cursor counts as repeated when an earlier entry has the same file name ignoring
            // case; the later entry is reported.
            if (d_.cursors.begin() + i != FirstCursor(d_.cursors[i].picture.file))
                Fail(where, QStringLiteral("cursor \"%1\" is drawn twice").arg(d_.cursors[i].picture.file));
        }
        for (qsizetype i = 0; i < qsizetype(d_.sounds.size()); ++i) {
            CheckFileName(d_.sounds[i].file, Item(QStringLiteral("sounds"), i) + QStringLiteral(".file"));
            // sounds_ holds lowercased names, so "Bell.wav" and "bell.WAV" count twice and the
            // first of them is reported.
            if (sounds_.count(d_.sounds[i].file.toLower()) > 1)
                Fail(Item(QStringLiteral("sounds"), i), QStringLiteral("sound \"%1\" is made twice").arg(d_.sounds[i].file));
        }
        for (qsizetype i = 0; i < qsizetype(d_.videos.size()); ++i) {
            CheckFileName(d_.videos[i].file, Item(QStringLiteral("videos"), i) + QStringLiteral(".file"));
            if (videos_.count(d_.videos[i].file.toLower()) > 1)
                Fail(Item(QStringLiteral("videos"), i), QStringLiteral("video \"%1\" is made twice").arg(d_.videos[i].file));
        }
        // An empty "frames" list parses but fails here.
        if (d_.frames.empty()) Fail(QStringLiteral("frames"), QStringLiteral("a game needs at least one frame"));
        // Frames come before items, so pictures_ already holds frame and hotspot pictures when
        // item icons and scheme pictures are added.
        for (qsizetype i = 0; i < qsizetype(d_.frames.size()); ++i) CheckFrame(d_.frames[i], Item(QStringLiteral("frames"), i));
        CheckItems();
    }

private:
    // The first cursor whose file matches ignoring case; for a unique file this is the cursor
    // itself.
    std::vector<Cursor>::const_iterator FirstCursor(const QString& file) const {
        return std::find_if(d_.cursors.begin(), d_.cursors.end(),
                            [&](const Cursor& c) { return c.picture.file.compare(file, Qt::CaseInsensitive) == 0; });
    }

    void CheckProject() const {
        const ProjectInformation& p = d_.project;
        // Only these texts are checked against the code page here; StartFrame must name a frame,
        // and DefaultCursorFile is checked as a cursor.
        for (const QString* text : {&p.ProjectName, &p.GameTitle, &p.GameVersion, &p.AuthorName, &p.AuthorEmail,
                                    &p.AuthorWebSite, &p.WelcomeScheme, &p.InventoryButtonPicture,
                                    &p.InventoryBackgroundPicture})
            CheckStored(*text, QStringLiteral("project"));
        if (!frames_.contains(p.StartFrame))
            Fail(QStringLiteral("project.StartFrame"), QStringLiteral("no frame is called \"%1\"").arg(p.StartFrame));
        CheckCursor(p.DefaultCursorFile, QStringLiteral("project.DefaultCursorFile"));
    }

    void CheckCursor(const QString& file, const QString& where) const {
        // An empty name and "default" in any case need no cursor entry.
        if (file.isEmpty() || file.compare(QStringLiteral("default"), Qt::CaseInsensitive) == 0) return;
        if (!cursors_.contains(file.toLower())) Fail(where, QStringLiteral("no cursor is called \"%1\"").arg(file));
    }

    void CheckSound(const QString& file, const QString& where) const {
        if (!file.isEmpty() && !sounds_.contains(file.toLower()))
            Fail(where, QStringLiteral("no sound is called \"%1\"").arg(file));
    }

    void CheckChannels(const std::vector<ChannelRow>& rows, const QString& where) const {
        // Rows without a file pass, since CheckSound skips empty names.
        for (qsizetype i = 0; i < qsizetype(rows.size()); ++i) CheckSound(rows[i].file, Item(where, i) + QStringLiteral(".file"));
    }

    void CheckFrameName(const QString& name, const QString& where) const {
        if (!frames_.contains(name)) Fail(where, QStringLiteral("no frame is called \"%1\"").arg(name));
    }

    // Names must appear with exact case in variables; variantVariables is not searched.
    void CheckVariables(const QStringList& names, const QString& where) const {
        for (qsizetype i = 0; i < names.size(); ++i)
            if (!d_.variables.contains(names[i]))
                Fail(Item(where, i), QStringLiteral("no variable is called \"%1\"").arg(names[i]));
    }

    // Each picture file is drawn once: two different drawings under one name
    // would leave whichever came last.
    void CheckPicture(const Drawing& picture, const QString& folder, const QString& where) {
        CheckFileName(picture.file, where + QStringLiteral(".file"));
        // The key is the folder plus the lowercased file name, so one name may be used once under
        // Frames, once under Areas and once under Schemes, while "Door.bmp" and "door.BMP" in
        // Areas collide.
        const QString key = folder + u'/' + picture.file.toLower();
        if (pictures_.contains(key)) Fail(where, QStringLiteral("picture \"%1\" is drawn twice").arg(picture.file));
        pictures_.insert(key);
        // Shape texts meet the code page rules but may hold double quotes.
        for (const Shape& shape : picture.shapes) CheckStored(shape.text, where, false);
    }

    void CheckFrame(const Frame& frame, const QString& where) {
        CheckFileName(frame.name, where + QStringLiteral(".name"));
        // frames_ keeps the original case, so "Hall" and "hall" are two frames.
        if (frames_.count(frame.name) > 1) Fail(where, QStringLiteral("two frames are called \"%1\"").arg(frame.name));
        if (frame.picture) CheckPicture(*frame.picture, QStringLiteral("Frames"), where + QStringLiteral(".background"));
        // "[last visited frame]" is accepted as a timer target without a frame of that name.
        if (frame.timer && frame.timer->target != QStringLiteral("[last visited frame]"))
            CheckFrameName(frame.timer->target, where + QStringLiteral(".timer.target"));
        CheckScript(frame.script, where + QStringLiteral(".script"));
        CheckChannels(frame.channels, where + QStringLiteral(".channels"));
        for (qsizetype i = 0; i < qsizetype(frame.texts.size()); ++i) {
            const TextBox& box = frame.texts[i];
            const QString at = Item(where + QStringLiteral(".texts"), i);
            CheckStored(box.caption, at + QStringLiteral(".caption"));
            CheckStored(box.font, at + QStringLiteral(".font"));
        }
        // Hotspots must fit inside the game: in a 640 × 480 game, [600, 0, 40, 40] fits and [600,
        // 0, 41, 40] does not.
        const QRect game(0, 0, d_.project.GameWidth, d_.project.GameHeight);
        for (qsizetype i = 0; i < qsizetype(frame.hotspots.size()); ++i) {
            const Hotspot& h = frame.hotspots[i];
            const QString at = Item(where + QStringLiteral(".hotspots"), i);
            CheckStored(h.name, at + QStringLiteral(".name"));
            if (!game.contains(h.rect)) Fail(at + QStringLiteral(".rect"), QStringLiteral("lies outside the game picture"));
            if (h.picture) CheckPicture(*h.picture, QStringLiteral("Areas"), at + QStringLiteral(".picture"));
            if (h.animation) {
                CheckFileName(h.animation->file, at + QStringLiteral(".animation.file"));
                // Animations share the Areas keys with hotspot pictures and item icons, so
                // "door.gif" may appear there only once.
                const QString key = QStringLiteral("Areas/") + h.animation->file.toLower();
                if (pictures_.contains(key)) Fail(at, QStringLiteral("picture \"%1\" is drawn twice").arg(h.animation->file));
                pictures_.insert(key);
            }
            CheckCursor(h.cursor, at + QStringLiteral(".cursor"));
            CheckVariables(h.visibleWhenFalse, at + QStringLiteral(".visibleWhen.false"));
            CheckVariables(h.visibleWhenTrue, at + QStringLiteral(".visibleWhen.true"));
            // Only the hotspot's own action is checked here; item actions and pickups are checked
            // with the items.
            CheckAction(h.action, at + QStringLiteral(".action"));
        }
    }

    void CheckItemName(const QString& name, const QString& where) const {
        if (!items_.contains(name)) Fail(where, QStringLiteral("no item is called \"%1\"").arg(name));
    }

    void CheckItems() {
        for (qsizetype i = 0; i < qsizetype(d_.items.size()); ++i) {
            const QString at = Item(QStringLiteral("items"), i);
            CheckFileName(d_.items[i].name, at + QStringLiteral(".name"));
            // Item names are compared with exact case.
            if (items_.count(d_.items[i].name) > 1) Fail(at, QStringLiteral("two items are called \"%1\"").arg(d_.items[i].name));
            // Icons are stored under Areas together with hotspot pictures, so an icon may not
            // share a file name with one.
            CheckPicture(d_.items[i].icon, QStringLiteral("Areas"), at + QStringLiteral(".icon"));
        }
        for (qsizetype i = 0; i < qsizetype(d_.combinations.size()); ++i) {
            const Combination& c = d_.combinations[i];
            const QString at = Item(QStringLiteral("combinations"), i);
            CheckItemName(c.dragged, at + QStringLiteral(".dragged"));
            CheckItemName(c.target, at + QStringLiteral(".target"));
            if (!c.newItem.isEmpty()) CheckItemName(c.newItem, at + QStringLiteral(".newItem"));
            CheckScript(c.script, at + QStringLiteral(".script"));
        }
        // Hotspots are walked again here for the parts that name items: pickups and item actions.
        for (qsizetype f = 0; f < qsizetype(d_.frames.size()); ++f)
            for (qsizetype h = 0; h < qsizetype(d_.frames[f].hotspots.size()); ++h) {
                const Hotspot& hotspot = d_.frames[f].hotspots[h];
                const QString at = Item(Item(QStringLiteral("frames"), f) + QStringLiteral(".hotspots"), h);
                if (!hotspot.pickUp.isEmpty()) CheckItemName(hotspot.pickUp, at + QStringLiteral(".pickUp"));
                for (qsizetype i = 0; i < qsizetype(hotspot.itemActions.size()); ++i) {
                    const QString itemAt = Item(at + QStringLiteral(".itemActions"), i);
                    CheckItemName(hotspot.itemActions[i].item, itemAt + QStringLiteral(".item"));
                    CheckAction(hotspot.itemActions[i].action, itemAt + QStringLiteral(".action"));
                }
            }
        if (const auto& scheme = d_.welcomeScheme) {
            CheckFileName(scheme->name, QStringLiteral("welcomeScheme.name"));
            // A scheme given in the description must also be the one that project.WelcomeScheme
            // names.
            if (d_.project.WelcomeScheme != scheme->name)
                Fail(QStringLiteral("project.WelcomeScheme"), QStringLiteral("must name the scheme \"%1\"").arg(scheme->name));
            for (std::size_t i = 0; i < scheme->pictures.size(); ++i)
                CheckPicture(scheme->pictures[i], QStringLiteral("Schemes"), Item(QStringLiteral("welcomeScheme.pictures"), i));
        }
    }

    void CheckAction(const Action& a, const QString& where) const {
        // The single variable is looked up only when the action changes one.
        if (a.change != Action::Change::None) CheckVariables({a.variable}, where + QStringLiteral(".variable.name"));
        CheckVariables(a.setFalse, where + QStringLiteral(".variables.false"));
        CheckVariables(a.setTrue, where + QStringLiteral(".variables.true"));
        CheckVariables(a.invert, where + QStringLiteral(".variables.invert"));
        // A message is quoted, so it may not hold a double quote.
        if (a.message) CheckStored(*a.message, where + QStringLiteral(".message"));
        if (!a.goTo.isEmpty()) CheckFrameName(a.goTo, where + QStringLiteral(".goTo"));
        CheckScript(a.script, where + QStringLiteral(".script"));
        CheckSound(a.sound, where + QStringLiteral(".sound.file"));
        CheckChannels(a.channels, where + QStringLiteral(".channels"));
        // A played video must be one the description makes, compared without regard to case.
        if (a.video && !videos_.contains(a.video->file.toLower()))
            Fail(where + QStringLiteral(".video.file"), QStringLiteral("no video is called \"%1\"").arg(a.video->file));
    }

    // The Description being checked, held by reference; ParseDescription keeps it alive for the
    // one Run.
    const Description& d_;
    QStringList frames_;
    QStringList cursors_;
    QStringList items_;
    QStringList sounds_;
    QStringList videos_;
    QSet<QString> pictures_;
};

} // namespace

Description ParseDescription(const QByteArray& json) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    // Syntax errors report the byte offset given by QJsonParseError.
    if (error.error != QJsonParseError::NoError)
        Fail(QStringLiteral("at byte %1").arg(error.offset), error.errorString());
    if (!document.isObject()) Fail(QStringLiteral("description"), QStringLiteral("expected an object"));
    // The top level has an empty path, so its keys name themselves in errors.
    Fields f(document.object(), QString());

    Description d;
    // The project is read first, since frames need its game size.
    d.project = ProjectOf(f.Required(QStringLiteral("project")), QStringLiteral("project"));
    d.variables = OptionalStrings(f, QStringLiteral("variables"));
    d.variantVariables = OptionalStrings(f, QStringLiteral("variantVariables"));
    if (f.Has(QStringLiteral("procedures"))) d.procedures = f.Parsed(QStringLiteral("procedures"), ProceduresOf);
    d.cursors = Objects(f, QStringLiteral("cursors"), CursorOf);
    const QSize gameSize(d.project.GameWidth, d.project.GameHeight);
    // frames is required; an empty list passes parsing and is refused by the Checker.
    d.frames = Objects(
        f, QStringLiteral("frames"), [&](const QJsonValue& v, const QString& at) { return FrameOf(v, at, gameSize); },
        true);
    // Discs are read after the frames, and the parsed frames are passed along.
    if (f.Has(QStringLiteral("discs"))) d.discs = f.Parsed(QStringLiteral("discs"), DiscsOf, d.frames);
    d.items = Objects(f, QStringLiteral("items"), ItemOf);
    d.combinations = Objects(f, QStringLiteral("combinations"), CombinationOf);
    if (f.Has(QStringLiteral("welcomeScheme")))
        d.welcomeScheme = f.Parsed(QStringLiteral("welcomeScheme"), WelcomeSchemeOf);
    d.sounds = Objects(f, QStringLiteral("sounds"), SoundFileOf);
    d.videos = Objects(f, QStringLiteral("videos"), VideoFileOf);
    // Unknown top-level keys are refused before any cross-check runs.
    f.Finish();

    // Cross-checks run only on a fully parsed description; if any fails, nothing is returned.
    Checker(d).Run();
    return d;
}

Description LoadDescription(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) Fail(path, QStringLiteral("cannot be read"));
    try {
        return ParseDescription(file.readAll());
    } catch (const DescriptionError& e) {
        // Parse errors get the file path as a further prefix, e.g. "demo.json: frames[0].name:
        // expected a text"; an open failure is raised outside the try, so its path appears only
        // once.
        throw DescriptionError((path + QStringLiteral(": ") + QString::fromStdString(e.what())).toStdString());
    }
}

} // namespace storyloom::demo
