/*
 * Keeps finished drawings in a map keyed by picture and exact drawing size, decoding only on a
 * miss. Each successful request stamps its entry from a rising counter, and eviction drops the
 * lowest stamp first.
 */
#include "CardPictures.h"

#include <algorithm>

namespace kippamoo::boards {

QSize DrawingSize::devicePixels(const QSize& natural) const
{
    // Fitting comes before the pixel ratio because the card size is logical: 100 at scale 2 gives
    // 200, fitted to a 180 card 180, at ratio 1.5 270.
    const QSize drawn = (QSizeF(natural) * scale).toSize();
    const QSize fitted = cardSize.isEmpty() ? drawn : platform::centredFit(drawn, QRect(QPoint(), cardSize)).size();
    return (QSizeF(fitted) * pixelRatio).toSize();
}

CardPictures::CardPictures(qint64 budgetBytes, Decoder decode)
    : m_budget(budgetBytes),
      m_decode(decode ? std::move(decode) : Decoder([](const PictureName& picture, double devicePixelsPerPixel) {
          return platform::Picture::fromResource(picture.set, picture.name, devicePixelsPerPixel);
      }))
{
}

platform::Picture CardPictures::drawn(const PictureName& picture, const DrawingSize& size)
{
    const Key key{picture, size.scale, size.pixelRatio, size.cardSize.width(), size.cardSize.height()};
    auto kept = m_kept.find(key);
    if (kept == m_kept.end()) {
        // A throw here leaves the map and byte count untouched.
        const platform::Picture decoded = m_decode(picture, size.devicePixelsPerPixel());
        const platform::Picture drawing = decoded.drawnAt(size.devicePixels(decoded.naturalSize()), size.pixelRatio);
        kept = m_kept.emplace(key, Kept{drawing}).first;
        m_heldBytes += drawing.pixelBytes();
        keepWithinBudget(key);
    }
    kept->second.lastAsked = ++m_asks;
    return kept->second.picture;
}

void CardPictures::keepWithinBudget(const Key& newest)
{
    // A lone drawing stays even when over budget.
    while (m_heldBytes > m_budget && m_kept.size() > 1) {
        auto oldest = m_kept.end();
        for (auto entry = m_kept.begin(); entry != m_kept.end(); ++entry) {
            // The newest still has stamp 0 and would go first, leaving the caller's iterator
            // dangling.
            if (entry->first != newest &&
                (oldest == m_kept.end() || entry->second.lastAsked < oldest->second.lastAsked))
                oldest = entry;
        }
        m_heldBytes -= oldest->second.picture.pixelBytes();
        m_kept.erase(oldest);
    }
}

} // namespace kippamoo::boards
