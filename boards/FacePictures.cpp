#include "FacePictures.h"

namespace kippamoo::boards {

FacePictures::FacePictures(QString resourceType, QStringList names, Decoder decode)
    : m_resourceType(std::move(resourceType)),
      m_names(std::move(names)),
      m_decode(decode ? std::move(decode)
                     : Decoder([](const QString& type, const QString& name, double devicePixelsPerPixel) {
                           return platform::Picture::fromResource(type, name, devicePixelsPerPixel);
                       })),
      m_pictures(static_cast<size_t>(m_names.size()))
{
}

const platform::Picture& FacePictures::at(int faceValue)
{
    auto& picture = m_pictures.at(static_cast<size_t>(faceValue));
    if (!picture) {
        picture = sharedDrawing(m_resourceType, m_names.at(faceValue), m_size, m_decode);
    }
    return *picture;
}

const platform::Picture& FacePictures::keepBlank(int faceValue)
{
    auto& picture = m_pictures.at(static_cast<size_t>(faceValue));
    picture = std::make_shared<const platform::Picture>();
    return *picture;
}

void FacePictures::drawAt(const DrawingSize& size)
{
    if (size == m_size)
        return;
    m_size = size;
    for (auto& picture : m_pictures) {
        if (picture && !picture->isEmpty())
            picture.reset();
    }
}

qint64 FacePictures::pixelBytes() const
{
    qint64 bytes = 0;
    for (const auto& picture : m_pictures)
        bytes += picture ? picture->pixelBytes() : 0;
    return bytes;
}

} // namespace kippamoo::boards
