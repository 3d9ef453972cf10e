#pragma once

#include "platform/ui/field_control.h"

namespace storyloom {

// A field of text that scripts set and read (Text). Line breaks start new
// lines when MultiLine is set; otherwise the text stays on one line.
class TextBoxControl : public FieldControl {
public:
    TextBoxControl(const QString& name, QObject* owner);

    const QString& Text() const { return text_; }
    void SetText(const QString& text);
    bool MultiLine() const { return multiLine_; }
    void SetMultiLine(bool multiLine);
    bool Locked() const { return locked_; }
    void SetLocked(bool locked) { locked_ = locked; }

    Control* Clone() const override;
    void Paint(QPainter& painter, const QRect& rect) const override;
    const MemberTable& Members() const override;

protected:
    void CopyStateFrom(const Control& other) override;

private:
    QString text_;
    bool multiLine_ = false;
    bool locked_ = false;
};

} // namespace storyloom
