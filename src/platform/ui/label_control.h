#pragma once

#include "platform/ui/control_font.h"
#include "platform/ui/vb_color.h"
#include "platform/ui/visual_control.h"

#include <QStringList>

namespace storyloom {

// A windowless piece of text. Line breaks in the caption (CR LF, CR or LF)
// start new lines. With AutoSize the label takes the size of its text,
// growing from its left edge, its right edge or its middle as its alignment
// is left, right or centred; with WordWrap as well, it keeps its width and
// grows downwards.
class LabelControl : public VisualControl {
public:
    enum Alignment { kAlignLeft = 0, kAlignRight = 1, kAlignCenter = 2 };
    enum BackStyle { kTransparent = 0, kOpaque = 1 };

    LabelControl(const QString& name, QObject* owner);

    const QString& Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    const ControlFont& Font() const { return font_; }
    void SetFont(const ControlFont& font);
    VbColor ForeColor() const { return foreColor_; }
    void SetForeColor(VbColor color);
    VbColor BackColor() const { return backColor_; }
    void SetBackColor(VbColor color);
    int BackStyle() const { return backStyle_; }
    void SetBackStyle(int style);
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool autoSize);
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool wordWrap);
    int Alignment() const { return alignment_; }
    void SetAlignment(int alignment);

    // The lines as drawn at the label's present width.
    QStringList Lines() const;

    Control* Clone() const override;
    void Paint(QPainter& painter, const QRect& rect) const override;
    const MemberTable& Members() const override;

protected:
    void CopyStateFrom(const Control& other) override;

private:
    void FitToText();

    QString caption_;
    ControlFont font_;
    VbColor foreColor_ = kVbButtonText;
    VbColor backColor_ = kVbButtonFace;
    int backStyle_ = kOpaque;
    bool autoSize_ = false;
    bool wordWrap_ = false;
    int alignment_ = kAlignLeft;
};

} // namespace storyloom
