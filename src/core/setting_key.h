#pragma once

#include "core/font_entry.h"
#include "core/ini_file.h"

#include <QString>
#include <cstddef>
#include <limits>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

namespace m27 {

// Element `index` of an array member of Record, for the numbered keys of a
// section (DR0, DR1, ...). Made by settingElement<&Record::array>(index).
template <typename Record, typename T> struct SettingElement {
    T& (*at)(Record&, std::size_t);
    const T& (*constAt)(const Record&, std::size_t);
    std::size_t index;

    T& of(Record& record) const { return at(record, index); }
    const T& of(const Record& record) const { return constAt(record, index); }
};

template <auto Array, typename Record, typename Holder>
auto settingElementOf(Holder Record::*, std::size_t index) {
    using T = typename Holder::value_type;
    return SettingElement<Record, T>{
        [](Record& r, std::size_t i) -> T& { return (r.*Array)[i]; },
        [](const Record& r, std::size_t i) -> const T& { return (r.*Array)[i]; }, index};
}

template <auto Array> auto settingElement(std::size_t index) {
    return settingElementOf<Array>(Array, index);
}

// One key of a section: its name, the record member it holds and how the
// value is stored. A row's default is the member's value in a default record
// (or in the defaults passed in). Rows are listed in the order they are
// written, which is the order a fresh file holds them.
template <typename Record> struct SettingKey {
    // An int member that holds a colour (read back only within 0 ... 0xFFFFFF).
    struct Color {
        int Record::*member;
    };
    // An element of an int array that holds colours.
    struct ColorElement {
        SettingElement<Record, int> element;
    };
    enum Access { ReadWrite, ReadOnly, WriteOnly };

    // The key; for a font, the prefix of its four keys in section FNT_SET.
    QString key;
    std::variant<int Record::*, qint64 Record::*, bool Record::*, QString Record::*, Color,
                 std::optional<int> Record::*, FontEntry Record::*, ColorElement,
                 SettingElement<Record, bool>, SettingElement<Record, FontEntry>>
        member;
    Access access = ReadWrite;
};

// Reads an optional position or size: a missing or invalid value stays unknown.
inline std::optional<int> readOptionalInteger(const IniFile& ini, const QString& section,
                                              const QString& key) {
    const std::optional<QString> text = ini.value(section, key);
    if (!text)
        return std::nullopt;
    const std::optional<qint64> number = IniFile::parseInteger(*text);
    if (!number || *number < std::numeric_limits<int>::min() ||
        *number > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(*number);
}

inline void writeOptionalInteger(IniFile& ini, const QString& section, const QString& key,
                                 std::optional<int> value) {
    if (value)
        ini.writeInteger(section, key, *value);
}

namespace settingkey_detail {

template <typename... F> struct Overloaded : F... { using F::operator()...; };
// Clang before 17 does not deduce an aggregate's arguments by itself.
template <typename... F> Overloaded(F...) -> Overloaded<F...>;

inline void readValue(const IniFile& ini, const QString& section, const QString& key, int& value,
                      int fallback) {
    value = ini.readInteger(section, key, fallback);
}
inline void readValue(const IniFile& ini, const QString& section, const QString& key, qint64& value,
                      qint64 fallback) {
    value = ini.readInteger64(section, key, fallback);
}
inline void readValue(const IniFile& ini, const QString& section, const QString& key, bool& value,
                      bool fallback) {
    value = ini.readBool(section, key, fallback);
}
inline void readValue(const IniFile& ini, const QString& section, const QString& key,
                      QString& value, const QString& fallback) {
    value = ini.readString(section, key, fallback);
}
// A font keeps its four keys in section FNT_SET whatever the row's section.
inline void readValue(const IniFile& ini, const QString&, const QString& key, FontEntry& value,
                      const FontEntry& fallback) {
    readFontEntry(ini, key, value, fallback);
}

inline void writeValue(IniFile& ini, const QString& section, const QString& key, int value) {
    ini.writeInteger(section, key, value);
}
inline void writeValue(IniFile& ini, const QString& section, const QString& key, qint64 value) {
    ini.writeInteger(section, key, value);
}
inline void writeValue(IniFile& ini, const QString& section, const QString& key, bool value) {
    ini.writeBool(section, key, value);
}
inline void writeValue(IniFile& ini, const QString& section, const QString& key,
                       const QString& value) {
    ini.writeString(section, key, value);
}
inline void writeValue(IniFile& ini, const QString&, const QString& key, const FontEntry& value) {
    writeFontEntry(ini, key, value);
}

} // namespace settingkey_detail

// Reads every row that is read, each missing or invalid value taking its
// default; an optional position or size stays unknown.
template <typename Record, typename Keys>
void readKeys(const IniFile& ini, const QString& section, const Keys& keys, Record& record,
              const Record& defaults = Record{}) {
    using Key = SettingKey<Record>;
    using settingkey_detail::readValue;
    for (const Key& row : keys) {
        if (row.access == Key::WriteOnly)
            continue;
        const QString& key = row.key;
        std::visit(settingkey_detail::Overloaded{
                       [&]<typename T>(T Record::*m) {
                           readValue(ini, section, key, record.*m, defaults.*m);
                       },
                       [&](std::optional<int> Record::*m) {
                           record.*m = readOptionalInteger(ini, section, key);
                       },
                       [&](typename Key::Color c) {
                           record.*c.member = ini.readColor(section, key, defaults.*c.member);
                       },
                       [&](typename Key::ColorElement c) {
                           c.element.of(record) =
                               ini.readColor(section, key, c.element.of(defaults));
                       },
                       [&]<typename T>(SettingElement<Record, T> e) {
                           readValue(ini, section, key, e.of(record), e.of(defaults));
                       },
                   },
                   row.member);
    }
}

// Writes every row that is written; an unknown position or size is left out.
template <typename Record, typename Keys>
void writeKeys(IniFile& ini, const QString& section, const Keys& keys, const Record& record) {
    using Key = SettingKey<Record>;
    using settingkey_detail::writeValue;
    for (const Key& row : keys) {
        if (row.access == Key::ReadOnly)
            continue;
        const QString& key = row.key;
        std::visit(
            settingkey_detail::Overloaded{
                [&]<typename T>(T Record::*m) { writeValue(ini, section, key, record.*m); },
                [&](std::optional<int> Record::*m) {
                    writeOptionalInteger(ini, section, key, record.*m);
                },
                [&](typename Key::Color c) { ini.writeColor(section, key, record.*c.member); },
                [&](typename Key::ColorElement c) {
                    ini.writeColor(section, key, c.element.of(record));
                },
                [&]<typename T>(SettingElement<Record, T> e) {
                    writeValue(ini, section, key, e.of(record));
                },
            },
            row.member);
    }
}

} // namespace m27
