#pragma once

#include <QString>

#include <compare>

namespace kippamoo::boards {

// A card picture: the picture set it belongs to ("letters", the resource
// group and the folder its files lie in) and its name within the set ("loA").
// A picture that several boards show is one picture, under one name.
struct PictureName {
    QString set;
    QString name;

    bool operator==(const PictureName&) const = default;
    std::strong_ordering operator<=>(const PictureName& other) const
    {
        if (const int bySet = QString::compare(set, other.set); bySet != 0)
            return bySet <=> 0;
        return QString::compare(name, other.name) <=> 0;
    }
};

} // namespace kippamoo::boards
