#pragma once

#include <QImage>
#include <QMetaType>
#include <QPoint>

namespace storyloom {

// A still picture as controls hold it: the decoded image and, for pointer
// pictures, the point of the image that marks where the pointer is.
// Cheap to copy (the image is shared).
class Picture {
public:
    Picture() = default;
    explicit Picture(QImage image, QPoint hotSpot = {}) : image_(std::move(image)), hotSpot_(hotSpot) {}

    bool IsNull() const { return image_.isNull(); }
    const QImage& Image() const { return image_; }
    QPoint HotSpot() const { return hotSpot_; }
    int Width() const { return image_.width(); }
    int Height() const { return image_.height(); }

    bool operator==(const Picture& other) const {
        return image_.cacheKey() == other.image_.cacheKey() && hotSpot_ == other.hotSpot_;
    }

private:
    QImage image_;
    QPoint hotSpot_;
};

} // namespace storyloom

Q_DECLARE_METATYPE(storyloom::Picture)
