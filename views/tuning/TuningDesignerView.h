#pragma once

#include "views/tuning/PlainButton.h"
#include "views/tuning/ScrollColumn.h"
#include "views/tuning/StringRows.h"
#include "views/tuning/TuningDesignerSeed.h"

#include "design/Panel.h"
#include "design/Tag.h"

namespace n5
{

/** The form that makes a custom tuning or changes or deletes one. It edits a private working
    copy; only SAVE and DELETE reach the selection. The instrument is fixed by the seed.
    [message thread]
*/
class TuningDesignerView final : public juce::Component
{
public:
    using Seed = TuningDesignerSeed;

    /** done: called after CANCEL, after a SAVE that saved, and after DELETE. */
    TuningDesignerView (KeySelection& selection, Seed seed, std::function<void()> done);
    ~TuningDesignerView() override;

    /** The working copy as it stands. */
    const Seed& getSeed() const noexcept { return seed; }

    /** "EDIT TUNING" or "NEW TUNING". */
    juce::String titleText() const;

    /** The instrument as the header shows it, e.g. "GUITAR". */
    juce::String instrumentText() const;

    // The parts, for the sheet's tests and gallery.
    juce::TextEditor& getNameField();
    StringRows& getStrings();
    Tag& getCancelButton() noexcept { return cancelButton; }
    Tag& getSaveButton() noexcept { return saveButton; }
    /** Only while editing a tuning that already exists. */
    PlainButton* getDeleteButton() noexcept { return deleteButton.get(); }
    ScrollColumn& getScroll() noexcept { return scroll; }

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    class NameField;
    class ButtonRow;

    void seedChanged();
    void save();
    juce::Rectangle<float> headerArea() const;

    KeySelection& selection;
    Seed seed;
    std::function<void()> done;

    ScrollColumn scroll;
    Panel namePanel, stringsPanel;
    Tag cancelButton, saveButton;
    std::unique_ptr<PlainButton> deleteButton;
    std::unique_ptr<ButtonRow> buttonRow;
};

} // namespace n5
