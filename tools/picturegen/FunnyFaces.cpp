#include "FunnyFaces.h"

#include "Painting.h"

namespace picturegen {

QImage funnyFace(int value)
{
    QImage image = newFace(QColor(255, 230, 234));
    QPainter painter(&image);
    prepare(painter);
    fillOutlined(painter, ellipse(QPointF(62.5, 55), 40, 40), QColor::fromHsv(value * 30, 200, 230), Qt::black, 2);
    return image;
}

} // namespace picturegen
