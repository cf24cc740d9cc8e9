#pragma once

#include <QImage>
#include <QSize>

namespace picturegen {

struct Board;

inline constexpr QSize BoardLayoutSize{800, 600};
inline constexpr QSize PreviewSize{350, 262};

// The board as its window shows it in the middle of a game: four pairs found
// and the first card of the next try turned.
QImage boardInPlay(const Board& board, const QImage& cardBack);

// The same, reduced to the size of the menu's preview area.
QImage boardPreview(const Board& board, const QImage& cardBack);

} // namespace picturegen
