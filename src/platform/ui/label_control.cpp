/*
 * Implements the label. The caption is split at line breaks and, with WordWrap, broken at blanks
 * to the control's pixel width; Paint draws those lines one font height apart, each aligned within
 * the rect. With AutoSize, setting the caption, the font, AutoSize or WordWrap re-measures the
 * text and moves the control to fit, anchored by its alignment.
 */
#include "platform/ui/label_control.h"

#include "platform/runtime_error.h"
#include "platform/ui/twips.h"

#include <QFontMetrics>
#include <QPainter>
#include <QRegularExpression>

namespace storyloom {

namespace {

QStringList SplitLines(const QString& text) {
    // CR LF is tried before CR alone, so a Windows line end gives one break rather than an empty
    // line.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    return text.split(lineBreak);
}

// Breaks one line at blanks so that each piece fits the width; a word wider
// than the width stands alone on its line.
QStringList WrapLine(const QString& line, const QFontMetrics& metrics, int widthPx) {
    QStringList pieces;
    QString current;
    // Splitting on single spaces keeps runs of blanks as empty words, so double spaces survive in
    // the wrapped pieces.
    for (const QString& word : line.split(QLatin1Char(' '))) {
        const QString candidate = current.isEmpty() ? word : current + QLatin1Char(' ') + word;
        // A break is made only when the current piece is not empty, which keeps an over-wide word
        // alone on its line instead of leaving an empty line before it. At 50 px, with "hello" at
        // 30 px and "hello world" at 65 px, "hello" is emitted and "world" starts the next piece.
        if (!current.isEmpty() && metrics.horizontalAdvance(candidate) > widthPx) {
            pieces << current;
            current = word;
        } else {
            current = candidate;
        }
    }
    // The last piece is always added, so an empty line yields one empty piece and still takes a
    // line's height.
    pieces << current;
    return pieces;
}

} // namespace

LabelControl::LabelControl(const QString& name, QObject* owner) : VisualControl(name, owner, false) {}

Control* LabelControl::Clone() const { return CloneOf(*this); }

void LabelControl::CopyStateFrom(const Control& other) {
    VisualControl::CopyStateFrom(other);
    const auto& o = static_cast<const LabelControl&>(other);
    caption_ = o.caption_;
    font_ = o.font_;
    foreColor_ = o.foreColor_;
    backColor_ = o.backColor_;
    backStyle_ = o.backStyle_;
    autoSize_ = o.autoSize_;
    wordWrap_ = o.wordWrap_;
    alignment_ = o.alignment_;
}

void LabelControl::SetCaption(const QString& caption) {
    caption_ = caption;
    FitToText();
    Changed();
}

void LabelControl::SetFont(const ControlFont& font) {
    font_ = font;
    FitToText();
    Changed();
}

void LabelControl::SetForeColor(VbColor color) {
    foreColor_ = color;
    Changed();
}

void LabelControl::SetBackColor(VbColor color) {
    backColor_ = color;
    Changed();
}

void LabelControl::SetBackStyle(int style) {
    if (style != kTransparent && style != kOpaque) throw RuntimeError(RuntimeError::InvalidPropertyValue);
    backStyle_ = style;
    Changed();
}

void LabelControl::SetAutoSize(bool autoSize) {
    autoSize_ = autoSize;
    FitToText();
}

void LabelControl::SetWordWrap(bool wordWrap) {
    wordWrap_ = wordWrap;
    FitToText();
    Changed();
}

void LabelControl::SetAlignment(int alignment) {
    if (alignment < kAlignLeft || alignment > kAlignCenter) throw RuntimeError(RuntimeError::InvalidPropertyValue);
    alignment_ = alignment;
    Changed();
}

QStringList LabelControl::Lines() const {
    const QStringList lines = SplitLines(caption_);
    if (!wordWrap_) return lines;
    const QFontMetrics metrics(font_.ToQFont());
    QStringList wrapped;
    // Wrapping uses the present pixel width, so the lines change whenever the label is resized.
    for (const QString& line : lines) wrapped << WrapLine(line, metrics, RectPx().width());
    return wrapped;
}

void LabelControl::FitToText() {
    if (!autoSize_) return;
    const QFontMetrics metrics(font_.ToQFont());
    const QStringList lines = Lines();
    // With WordWrap the width is kept and only the height follows the text, since wrapping already
    // used that width.
    double width = Width();
    if (!wordWrap_) {
        int widest = 0;
        for (const QString& line : lines) widest = std::max(widest, metrics.horizontalAdvance(line));
        width = PixelsToTwips(widest);
    }
    // Height is one font line per line: three lines of a 16-pixel font give 48 pixels, converted
    // to twips.
    const double height = PixelsToTwips(metrics.height() * lines.size());
    double left = Left();
    // The edge named by the alignment stays put. A label shrinking from 1200 to 800 twips moves
    // right by 200 when centred and by 400 when right-aligned.
    if (alignment_ == kAlignCenter)
        left += (Width() - width) / 2;
    else if (alignment_ == kAlignRight)
        left += Width() - width;
    Move(left, Top(), width, height);
}

void LabelControl::Paint(QPainter& painter, const QRect& rect) const {
    // A transparent label paints only its text, so whatever lies beneath shows around it.
    if (backStyle_ == kOpaque) painter.fillRect(rect, ToQColor(backColor_));
    const QFont font = font_.ToQFont();
    const QFontMetrics metrics(font);
    painter.save();
    // The clip keeps lines that are wider or lower than the control from drawing outside it.
    painter.setClipRect(rect, Qt::IntersectClip);
    painter.setFont(font);
    painter.setPen(ToQColor(foreColor_));
    int y = rect.top();
    for (const QString& line : Lines()) {
        int x = rect.left();
        const int advance = metrics.horizontalAdvance(line);
        if (alignment_ == kAlignCenter)
            x += (rect.width() - advance) / 2;
        else if (alignment_ == kAlignRight)
            x += rect.width() - advance;
        // drawText takes a baseline, so the ascent is added to put the line's top at y.
        painter.drawText(x, y + metrics.ascent(), line);
        y += metrics.height();
    }
    painter.restore();
}

const MemberTable& LabelControl::Members() const {
    static const MemberTable table = [] {
        MemberTable t = VisualMembers();
        t.Property<LabelControl>(
            "Caption", [](const LabelControl& c) { return QVariant(c.Caption()); },
            [](LabelControl& c, const QVariant& v) { c.SetCaption(PropertyToText(v)); });
        t.Property<LabelControl>(
            "ForeColor", [](const LabelControl& c) { return ColorProperty(c.ForeColor()); },
            [](LabelControl& c, const QVariant& v) { c.SetForeColor(PropertyToColor(v)); });
        t.Property<LabelControl>(
            "BackColor", [](const LabelControl& c) { return ColorProperty(c.BackColor()); },
            [](LabelControl& c, const QVariant& v) { c.SetBackColor(PropertyToColor(v)); });
        t.Property<LabelControl>(
            "BackStyle", [](const LabelControl& c) { return QVariant(c.BackStyle()); },
            [](LabelControl& c, const QVariant& v) { c.SetBackStyle(PropertyToInt(v)); });
        t.Property<LabelControl>(
            "AutoSize", [](const LabelControl& c) { return QVariant(c.AutoSize()); },
            [](LabelControl& c, const QVariant& v) { c.SetAutoSize(PropertyToBool(v)); });
        t.Property<LabelControl>(
            "WordWrap", [](const LabelControl& c) { return QVariant(c.WordWrap()); },
            [](LabelControl& c, const QVariant& v) { c.SetWordWrap(PropertyToBool(v)); });
        t.Property<LabelControl>(
            "Alignment", [](const LabelControl& c) { return QVariant(c.Alignment()); },
            [](LabelControl& c, const QVariant& v) { c.SetAlignment(PropertyToInt(v)); });
        AddFontMembers<LabelControl>(t);
        return t;
    }();
    return table;
}

} // namespace storyloom
