#include "FacePictures.h"

namespace kippamoo::boards {

FacePictures::FacePictures(QString resourceType, QStringList names, Decoder decode)
    : m_resourceType(std::move(resourceType)),
      m_names(std::move(names)),
      m_decode(decode ? std::move(decode) : Decoder(&platform::Picture::fromResource)),
      m_pictures(static_cast<size_t>(m_names.size()))
{
}

const platform::Picture& FacePictures::at(int faceValue)
{
    auto& picture = m_pictures.at(static_cast<size_t>(faceValue));
    if (!picture)
        picture = m_decode(m_resourceType, m_names.at(faceValue));
    return *picture;
}

const platform::Picture& FacePictures::keepBlank(int faceValue)
{
    auto& picture = m_pictures.at(static_cast<size_t>(faceValue));
    picture = platform::Picture();
    return *picture;
}

} // namespace kippamoo::boards
