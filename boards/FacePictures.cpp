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
    if (!picture)
        picture = m_decode(m_resourceType, m_names.at(faceValue), m_devicePixelsPerPixel);
    return *picture;
}

const platform::Picture& FacePictures::keepBlank(int faceValue)
{
    auto& picture = m_pictures.at(static_cast<size_t>(faceValue));
    picture = platform::Picture();
    return *picture;
}

void FacePictures::drawAt(double devicePixelsPerPixel)
{
    m_devicePixelsPerPixel = devicePixelsPerPixel;
    for (auto& picture : m_pictures) {
        if (picture && !picture->isEmpty())
            picture.reset();
    }
}

} // namespace kippamoo::boards
