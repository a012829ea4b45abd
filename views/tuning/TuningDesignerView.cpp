/*
 * Lays out the tuning designer form: a header with the title and the instrument, then a scrolling
 * column holding the NAME panel, the STRINGS panel and a button row. Every control edits the
 * private seed and then calls seedChanged. That call refreshes the string rows and decides whether
 * SAVE looks active. Only SAVE, through saveSeed, and DELETE, through deleteCustomTuning, touch
 * the selection, and each calls done when it succeeds.
 */
#include "views/tuning/TuningDesignerView.h"

#include "design/Typography.h"
#include "views/tuning/SheetLook.h"

namespace n5
{

namespace
{
constexpr float buttonSpacing = 6.0f;

juce::Font instrumentFont() { return Fonts::mono (10.0f, FontWeight::medium, 1.5f); }
juce::Font nameFont() { return Fonts::mono (13.0f, FontWeight::semibold); }

PlainButton::Style deleteStyle()
{
    return { Fonts::mono (11.0f, FontWeight::medium, 1.5f), Theme::ledRed, true, 12.0f, 0.0f, {}, TagFace::height };
}
} // namespace

//==============================================================================
// The NAME panel's body: a plain one-line field. It shows the name as typed; case is changed
// only when saving.
class TuningDesignerView::NameField final : public juce::Component,
                                            public IdealSize
{
public:
    explicit NameField (const juce::String& text)
    {
        // The field is one line only. Return does not start a new line, and onReturnKey is set
        // below to do nothing, so Return neither inserts a break nor triggers anything.
        editor.setMultiLine (false);
        editor.setReturnKeyStartsNewLine (false);
        editor.setScrollbarsShown (false);
        editor.setIndents (0, 0);
        editor.setBorder ({});
        editor.setJustification (juce::Justification::centredLeft);
        editor.setColour (juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
        editor.setColour (juce::TextEditor::outlineColourId, juce::Colours::transparentBlack);
        editor.setColour (juce::TextEditor::focusedOutlineColourId, juce::Colours::transparentBlack);
        editor.setColour (juce::TextEditor::shadowColourId, juce::Colours::transparentBlack);
        editor.setColour (juce::TextEditor::textColourId, Theme::ink);
        editor.setColour (juce::TextEditor::highlightColourId, Theme::brass.withAlpha (0.35f));
        editor.setColour (juce::TextEditor::highlightedTextColourId, Theme::ink);
        editor.setColour (juce::CaretComponent::caretColourId, Theme::ink);
        editor.setFont (nameFont());
        editor.setTextToShowWhenEmpty ("NAME IT", Theme::inkFaint);
        // false: setting the starting text sends no change notification, so the seed is not
        // rewritten during construction.
        editor.setText (text, false);
        editor.onReturnKey = [] {};
        addAndMakeVisible (editor);
    }

    Size sizeThatFits (std::optional<float> width) const override
    {
        // With no width offered, the field is wide enough for the placeholder. Its height is the
        // font's height rounded up, plus four points.
        return { width.value_or (Text::width (nameFont(), "NAME IT")), std::ceil (nameFont().getHeight()) + 4.0f };
    }

    void resized() override { editor.setBounds (getLocalBounds()); }

    juce::TextEditor editor;
};

//==============================================================================
// CANCEL and SAVE at the left; DELETE, when editing, at the right end.
class TuningDesignerView::ButtonRow final : public juce::Component,
                                            public IdealSize
{
public:
    ButtonRow (Tag& cancelTag, Tag& saveTag, PlainButton* deleteTag)
        : cancel (cancelTag), save (saveTag), remove (deleteTag)
    {
        addAndMakeVisible (cancel);
        addAndMakeVisible (save);
        if (remove != nullptr)
            addAndMakeVisible (*remove);
    }

    Size sizeThatFits (std::optional<float> width) const override
    {
        // Example: CANCEL 60 wide and SAVE 50 wide give 60 + 6 + 50 = 116.
        auto ideal = cancel.getIdealSize().width + buttonSpacing + save.getIdealSize().width;

        // The gap before DELETE stretches, so the row then takes all the width offered.
        if (remove != nullptr)
            return { width.value_or (ideal + 2.0f * buttonSpacing + remove->getIdealSize().width), TagFace::height };

        // Without DELETE, the row asks only for its two buttons' width, whatever width is offered.
        return { ideal, TagFace::height };
    }

    void resized() override
    {
        auto area = getLocalBounds().toFloat();
        cancel.setBounds (area.removeFromLeft (cancel.getIdealSize().width).toNearestInt());
        area.removeFromLeft (buttonSpacing);
        save.setBounds (area.removeFromLeft (save.getIdealSize().width).toNearestInt());

        // DELETE is pinned to the right edge, so whatever width is left between SAVE and DELETE
        // becomes the stretching gap.
        if (remove != nullptr)
            remove->setBounds (area.removeFromRight (remove->getIdealSize().width).toNearestInt());
    }

private:
    Tag& cancel;
    Tag& save;
    PlainButton* remove;
};

//==============================================================================
TuningDesignerView::TuningDesignerView (KeySelection& keySelection, Seed initialSeed, std::function<void()> onDone)
    : selection (keySelection),
      seed (std::move (initialSeed)),
      done (std::move (onDone)),
      scroll (SheetLook::sectionSpacing),
      namePanel ("NAME", std::nullopt, std::nullopt, false,
                 [this] { return std::make_unique<NameField> (juce::String::fromUTF8 (seed.name.data(), (int) seed.name.size())); }),
      stringsPanel ("STRINGS", juce::String::fromUTF8 ("LOW \xe2\x86\x92 HIGH"), std::nullopt, false, [this] {
          // The rows report a string index. Each action edits the seed at that index and then
          // refreshes the view.
          StringRow::Actions actions {
              [this] (std::size_t i) { seed.lower (i); seedChanged(); },
              [this] (std::size_t i) { seed.raise (i); seedChanged(); },
              [this] (std::size_t i) { seed.removeString (i); seedChanged(); },
          };
          // The add action appends through the seed, which refuses once the string limit is
          // reached.
          return std::make_unique<StringRows> (std::move (actions), [this] { seed.addString(); seedChanged(); });
      }),
      cancelButton ("CANCEL", false, Theme::brass, [this] { if (done) done(); }), saveButton ("SAVE", false, Theme::brass, [this] { save(); })
{
    // DELETE exists only when editing a saved tuning. Otherwise ButtonRow receives a null pointer
    // and shows no DELETE.
    if (seed.editingID.has_value())
        deleteButton = std::make_unique<PlainButton> ("DELETE", deleteStyle(), [this] {
            // Deletes the tuning by id and then closes the form. The working copy's unsaved edits
            // are dropped.
            deleteCustomTuning (selection, *seed.editingID);
            if (done)
                done();
        });

    buttonRow = std::make_unique<ButtonRow> (cancelButton, saveButton, deleteButton.get());

    // Each keystroke copies the typed name into the seed, untrimmed and in the user's case.
    getNameField().onTextChange = [this] {
        seed.name = getNameField().getText().toStdString();
        seedChanged();
    };

    addAndMakeVisible (scroll);
    scroll.addItem (namePanel);
    scroll.addItem (stringsPanel);
    scroll.addItem (*buttonRow);
    // Runs once so the string rows and SAVE's look match the initial seed before anything is
    // typed.
    seedChanged();
}

TuningDesignerView::~TuningDesignerView() = default;

// Both getters cast each panel's content back to the type its factory built.
juce::TextEditor& TuningDesignerView::getNameField() { return namePanel.getContentAs<NameField>()->editor; }
StringRows& TuningDesignerView::getStrings() { return *stringsPanel.getContentAs<StringRows>(); }

juce::String TuningDesignerView::titleText() const
{
    return seed.editingID.has_value() ? "EDIT TUNING" : "NEW TUNING";
}

juce::String TuningDesignerView::instrumentText() const
{
    // Upper-cases the instrument's raw value for the header.
    return juce::String (std::string (rawValue (seed.instrument))).toUpperCase();
}

void TuningDesignerView::seedChanged()
{
    getStrings().show (seed);
    // SAVE looks active only when the cleaned name is non-empty, the same test saveSeed applies.
    saveButton.setActive (cleanName (getNameField().getText()).isNotEmpty());
}

void TuningDesignerView::save()
{
    // The field tells of typing through a message; read it now, in case that is still queued.
    seed.name = getNameField().getText().toStdString();

    // A blank name leaves the form open; SAVE only looks inactive, it is never disabled.
    if (saveSeed (selection, seed) && done)
        done();
}

juce::Rectangle<float> TuningDesignerView::headerArea() const
{
    // The header row is as tall as the taller of the two fonts, so the title on the left and the
    // instrument on the right share one line.
    return getLocalBounds().toFloat().removeFromTop (juce::jmax (SheetLook::titleFont().getHeight(), instrumentFont().getHeight()));
}

void TuningDesignerView::paint (juce::Graphics& g)
{
    const auto header = headerArea();

    g.setColour (Theme::ink);
    Text::draw (g, titleText(), SheetLook::titleFont(), header, juce::Justification::centredLeft);

    g.setColour (Theme::inkFaint);
    Text::draw (g, instrumentText(), instrumentFont(), header, juce::Justification::centredRight);
}

void TuningDesignerView::resized()
{
    auto area = getLocalBounds().toFloat();
    // The scroll column starts below the header, after one section spacing.
    area.removeFromTop (headerArea().getHeight() + SheetLook::sectionSpacing);
    scroll.setBounds (area.toNearestInt());
}

} // namespace n5
