/*
 * Moves the places, sizes and fonts of the controls between a SkinLayout and one section of an ini
 * file. storedProperties() decides which properties a window size stores and in which order;
 * layoutKeys(), restoreLayout() and saveLayout() all walk that list, so they agree on the keys.
 * written() and apply() are the two directions of one conversion and must change together.
 * builtIn() gives a full layout to start from, which a restore then changes key by key.
 */
#include "skin/SkinLayout.h"

#include "settings/IniFile.h"
#include "settings/IniNumbers.h"
#include "skin/BuiltInSkin.h"

namespace zelvio {
namespace {

// A new value needs a case in propertyName(), written() and apply(), and an entry in
// storedProperties() to reach the files.
enum class Property {
    Left,
    Top,
    Width,
    Height,
    FontCharset,
    FontColor,
    FontHeight,
    FontName,
    FontPitch,
    FontSize,
    FontStyle
};

struct StoredProperty
{
    Control control;
    Property property;
};

// These texts are the second half of the keys in skin files, so changing one would leave the
// values in existing files unread.
const char* propertyName(Property property)
{
    switch (property) {
    case Property::Left: return "Left";
    case Property::Top: return "Top";
    case Property::Width: return "Width";
    case Property::Height: return "Height";
    case Property::FontCharset: return "FontCharset";
    case Property::FontColor: return "FontColor";
    case Property::FontHeight: return "FontHeight";
    case Property::FontName: return "FontName";
    case Property::FontPitch: return "FontPitch";
    case Property::FontSize: return "FontSize";
    case Property::FontStyle: return "FontStyle";
    }
    return "";
}

// The slim size leaves out the info, status and program name labels, the settings and about
// buttons and the volume controls, which makes 38 properties against 76 in main size.
QList<StoredProperty> storedProperties(LayoutSize size)
{
    const bool main = size == LayoutSize::Main;
    using enum Control;
    const QList<Control> labels =
        main ? QList{InfoLabel, ProgramNameLabel, StatusLabel, TopLabel, TimeLabel} : QList{TopLabel, TimeLabel};
    const QList<Control> buttons = main
        ? QList{CloseButton, MinimizeButton, SizeButton, AboutButton, PlayButton, SettingsButton, StopButton}
        : QList{CloseButton, MinimizeButton, SizeButton, PlayButton, StopButton};
    QList<StoredProperty> list;
    for (const Control label : labels) {
        // FontHeight must stay before FontSize: a restore applies them in this order, and the size
        // then changes the height only where the two disagree.
        for (const Property p :
             {Property::Left, Property::Top, Property::FontCharset, Property::FontColor, Property::FontHeight,
              Property::FontName, Property::FontPitch, Property::FontSize, Property::FontStyle})
            list.append({label, p});
    }
    for (const Control button : buttons) {
        for (const Property p : {Property::Height, Property::Left, Property::Top, Property::Width})
            list.append({button, p});
    }
    // The track's size and the knob's left and size are not stored, so a restore leaves them as
    // the layout has them.
    if (main)
        list << StoredProperty{VolumeTrack, Property::Left} << StoredProperty{VolumeTrack, Property::Top}
             << StoredProperty{VolumeKnob, Property::Top};
    return list;
}

// Gives SBPlay.Left, for example. The control names are plain ASCII, so toLatin1() loses nothing.
QByteArray keyOf(const StoredProperty& item)
{
    return controlName(item.control).toLatin1() + '.' + propertyName(item.property);
}

// restoreLayout() also uses this text as its fallback, so apply() has to turn it back into the
// same value.
QByteArray written(const ControlLayout& c, Property property)
{
    switch (property) {
    case Property::Left: return QByteArray::number(c.left);
    case Property::Top: return QByteArray::number(c.top);
    case Property::Width: return QByteArray::number(c.width);
    case Property::Height: return QByteArray::number(c.height);
    case Property::FontCharset: return QByteArray::number(c.font.charset);
    case Property::FontColor: return QByteArray::number(c.font.color);
    case Property::FontHeight: return QByteArray::number(c.font.height);
    case Property::FontName: return c.font.name;
    case Property::FontPitch: return pitchText(c.font.pitch);
    case Property::FontSize: return QByteArray::number(c.font.size());
    case Property::FontStyle: return styleText(c.font.style);
    }
    return {};
}

// A value that cannot be applied leaves the property as it is.
void apply(ControlLayout& c, Property property, const QByteArray& value)
{
    // Worked out for the text properties too, which do not use it.
    const qint32 number = parseIniInteger(value).value_or(0);
    switch (property) {
    case Property::Left: c.left = number; break;
    case Property::Top: c.top = number; break;
    case Property::Width: c.width = number; break;
    case Property::Height: c.height = number; break;
    // A charset outside 0 to 255 is dropped: 300 leaves the earlier one in place.
    case Property::FontCharset:
        if (number >= 0 && number <= 255)
            c.font.charset = number;
        break;
    case Property::FontColor: c.font.color = number; break;
    case Property::FontHeight: c.font.height = number; break;
    case Property::FontName: c.font.name = value; break;
    case Property::FontPitch: c.font.pitch = parsePitch(value).value_or(c.font.pitch); break;
    // A height of -10 has size 8, so a stored 8 keeps it at -10, where setSize(8) would make it
    // -11. A stored 12 differs and sets the height to -16.
    case Property::FontSize:
        // Setting the size it already has would round the height to whole points.
        if (number != c.font.size())
            c.font.setSize(number);
        break;
    case Property::FontStyle: c.font.style = parseStyle(value); break;
    }
}

} // namespace

SkinLayout SkinLayout::builtIn()
{
    SkinLayout layout;
    // Counts through the controls as numbers, which needs the values of Control to run from 0
    // without gaps.
    for (int i = 0; i < kControlCount; ++i) {
        const auto control = Control(i);
        const QRect place = builtin::place(control);
        ControlLayout& c = layout.control(control);
        c.left = place.left();
        c.top = place.top();
        c.width = place.width();
        c.height = place.height();
    }
    // The other controls keep the font their ControlLayout starts with, and no font is stored for
    // them.
    for (const Control label : kTextLabels)
        layout.control(label).font = builtin::labelFont(label);
    return layout;
}

QByteArray layoutSection(LayoutSize size)
{
    // Both sizes use the same key names, such as TopLabel.Left, so the section alone keeps their
    // values apart.
    return size == LayoutSize::Main ? "KantovarMainForm" : "KantovarSlimForm";
}

QList<QByteArray> layoutKeys(LayoutSize size)
{
    QList<QByteArray> keys;
    for (const StoredProperty& item : storedProperties(size))
        keys.append(keyOf(item));
    return keys;
}

void restoreLayout(IniFile& file, LayoutSize size, SkinLayout& layout)
{
    const QByteArray section = layoutSection(size);
    for (const StoredProperty& item : storedProperties(size)) {
        ControlLayout& c = layout.control(item.control);
        // The present value is the fallback, so a missing key changes nothing. It is written out
        // afresh for each key: once FontHeight is applied, the fallback for FontSize already
        // follows the new height and does not undo it.
        apply(c, item.property, file.readString(section, keyOf(item), written(c, item.property)));
    }
}

// FontHeight and FontSize are both written although they are one value; the height carries the
// exact pixels. A failed rewrite is reported through the returned Result.
Result<> saveLayout(IniFile& file, LayoutSize size, const SkinLayout& layout)
{
    IniDocument::KeyValues values;
    for (const StoredProperty& item : storedProperties(size)) {
        // Within quotation marks where reading would strip them or blanks, so that a font name reads back as it is.
        values.append({keyOf(item), IniDocument::storedForm(written(layout.control(item.control), item.property))});
    }
    // One replacement of the file, all keys or none.
    return file.rewriteStrings(layoutSection(size), values);
}

} // namespace zelvio
