#pragma once

#include "views/tuning/TuningBrowserView.h"
#include "views/tuning/TuningDesignerView.h"

namespace n5
{

/** The tuning sheet's content: the browser, or the designer in its place while a designer seed
    is open, on the chassis background with padding 20. Everything it changes goes through the
    selection. [message thread]
*/
class TuningPickerView final : public juce::Component
{
public:
    static constexpr float padding = 20.0f;

    /** dismiss: DONE was pressed; the presenter closes the sheet (it may delete this at once). */
    TuningPickerView (KeySelection& selection, std::function<void()> dismiss);
    ~TuningPickerView() override;

    /** Replaces the browser with the designer on a seed ("+ NEW" and "EDIT" do this). */
    void openDesigner (TuningDesignerView::Seed seed);

    /** Brings the browser back (the designer's done does this). */
    void closeDesigner();

    /** The face shown: exactly one of these is non-null. */
    TuningBrowserView* getBrowser() noexcept { return browser.get(); }
    TuningDesignerView* getDesigner() noexcept { return designer.get(); }

    /** Rounds the background's corners, for a sheet drawn as a card. */
    void setCornerRadius (float radius);

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    void retire (std::unique_ptr<juce::Component> face);

    KeySelection& selection;
    std::function<void()> dismiss;
    float cornerRadius = 0.0f;

    std::unique_ptr<TuningBrowserView> browser;
    std::unique_ptr<TuningDesignerView> designer;
    std::unique_ptr<juce::Component> retired;
};

} // namespace n5
