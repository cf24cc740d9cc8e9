#pragma once

#include "boards/PictureName.h"
#include "platform/Picture.h"

#include <QSize>

#include <functional>
#include <map>
#include <tuple>

namespace kippamoo::boards {

// How a board draws its pictures: at `scale` times their natural size, on a
// screen of `pixelRatio`, reduced to fit a card of `cardSize` (logical pixels;
// empty while the board has not been laid out).
struct DrawingSize {
    double scale = 1.0;
    qreal pixelRatio = 1.0;
    QSize cardSize;

    double devicePixelsPerPixel() const { return scale * pixelRatio; }
    // The device pixels a picture of this natural size is drawn at.
    QSize devicePixels(const QSize& natural) const;
    bool operator==(const DrawingSize&) const = default;
};

// The one owner of the card pictures every board shows. A picture is asked
// for by its name and the size a board draws it at; the first time, it is
// decoded from the stored resolution that suits that size and drawn at it, in
// the screen's own pixels, and the store keeps that drawing, ready to copy to
// the screen. Every board that draws the picture at that size gets the same one.
//
// What it keeps stays within one budget of bytes of pixels: when a new
// drawing takes it over, the drawings asked for longest ago go first. A card
// that shows a drawing keeps it until it shows another.
class CardPictures {
public:
    // Decodes a picture from the stored resolution that suits drawing it at
    // `devicePixelsPerPixel` device pixels for each of its natural pixels;
    // throws platform::Error.
    using Decoder = std::function<platform::Picture(const PictureName& picture, double devicePixelsPerPixel)>;

    // Room for every card picture of every board at 1920 x 1080 (about 150 KB
    // each), or for the 52 letters of one board at 3840 x 2160.
    static constexpr qint64 DefaultBudget = qint64(32) << 20;

    explicit CardPictures(qint64 budgetBytes = DefaultBudget, Decoder decode = {});

    // The picture drawn at `size`. Throws platform::Error for a picture that
    // cannot be decoded; it is tried again when next asked for.
    platform::Picture drawn(const PictureName& picture, const DrawingSize& size);

    // The bytes the pixels of the drawings kept take.
    qint64 heldBytes() const { return m_heldBytes; }
    qint64 budget() const { return m_budget; }

private:
    using Key = std::tuple<PictureName, double, qreal, int, int>;
    struct Kept {
        platform::Picture picture;
        quint64 lastAsked = 0;
    };

    void keepWithinBudget(const Key& newest);

    qint64 m_budget;
    Decoder m_decode;
    std::map<Key, Kept> m_kept;
    qint64 m_heldBytes = 0;
    quint64 m_asks = 0;
};

} // namespace kippamoo::boards
