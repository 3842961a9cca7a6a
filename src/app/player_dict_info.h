#pragma once
// PlayerDictInfo: one player of the player dictionary turned into display texts, with
// the section titles the player-dictionary view shows them under and two flags. A new
// entry is valid and empty. The titles are fixed English texts; the texts may hold the
// italic markup of StyledString ("__" pairs, "_[_" "_]_" pairs).

#include <QString>
#include <cstdint>

// A property with its getter and its setter.
#define KV_DICT_PROPERTY(Type, name, Name, initial)        \
public:                                                    \
    const Type& name() const { return m_##name; }          \
    void set##Name(const Type& value) { m_##name = value; } \
                                                           \
private:                                                   \
    Type m_##name = initial;

class PlayerDictInfo {
    KV_DICT_PROPERTY(int64_t, langText, LangText, 0)
    KV_DICT_PROPERTY(int64_t, langNames, LangNames, 0)
    KV_DICT_PROPERTY(QString, nameEnglish, NameEnglish, QString())
    KV_DICT_PROPERTY(QString, nameKanji, NameKanji, QString())
    KV_DICT_PROPERTY(QString, nameHangul, NameHangul, QString())
    KV_DICT_PROPERTY(QString, nameSimplified, NameSimplified, QString())
    KV_DICT_PROPERTY(QString, nameTraditional, NameTraditional, QString())
    KV_DICT_PROPERTY(QString, langPref, LangPref, QString())
    KV_DICT_PROPERTY(QString, altNames, AltNames, QString())
    KV_DICT_PROPERTY(QString, lifeDates, LifeDates, QString())
    KV_DICT_PROPERTY(QString, origin, Origin, QString())
    KV_DICT_PROPERTY(QString, status, Status, QString())
    KV_DICT_PROPERTY(QString, teacher, Teacher, QString())
    KV_DICT_PROPERTY(QString, career, Career, QString())
    KV_DICT_PROPERTY(QString, goStyle, GoStyle, QString())
    KV_DICT_PROPERTY(QString, story, Story, QString())
    KV_DICT_PROPERTY(QString, winner, Winner, QString())
    KV_DICT_PROPERTY(QString, runnerup, Runnerup, QString())
    KV_DICT_PROPERTY(QString, matches, Matches, QString())
    KV_DICT_PROPERTY(QString, games, Games, QString())
    KV_DICT_PROPERTY(QString, opponents, Opponents, QString())
    KV_DICT_PROPERTY(QString, titleGames, TitleGames, QStringLiteral("Games"))
    KV_DICT_PROPERTY(QString, titleLife, TitleLife, QStringLiteral("Life"))
    KV_DICT_PROPERTY(QString, titleOrigin, TitleOrigin, QStringLiteral("Origin"))
    KV_DICT_PROPERTY(QString, titleStatus, TitleStatus, QStringLiteral("Status"))
    KV_DICT_PROPERTY(QString, titleTeacher, TitleTeacher, QStringLiteral("Teacher"))
    KV_DICT_PROPERTY(QString, titleCareer, TitleCareer, QStringLiteral("Career"))
    KV_DICT_PROPERTY(QString, titleGoStyle, TitleGoStyle, QStringLiteral("Go style"))
    KV_DICT_PROPERTY(QString, titleNote, TitleNote, QStringLiteral("Note"))
    KV_DICT_PROPERTY(QString, titleWinner, TitleWinner, QStringLiteral("Winner"))
    KV_DICT_PROPERTY(QString, titleRunnerup, TitleRunnerup, QStringLiteral("Runnerup"))
    KV_DICT_PROPERTY(QString, titleMatches, TitleMatches, QStringLiteral("Matches"))
    KV_DICT_PROPERTY(bool, isFemale, IsFemale, false)
    KV_DICT_PROPERTY(bool, isMyGames, IsMyGames, false)
};

#undef KV_DICT_PROPERTY
