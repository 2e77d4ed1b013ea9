#pragma once

#include "engine/ui/text/Text.h"
#include "ui/controls/ReportingControl.h"

/// A text that counts hours, minutes and seconds by the wall clock, and tells its module when the time is up.
class UIStampTimer : public Engine::Text, public ReportingControl {
public:
    static void Describe(Engine::Type<UIStampTimer>& type);
    /// The local wall clock, to the nearest second.
    static int GetTimeStamp();

    /// Runs for `duration` seconds from now, whatever `endTimeStamp` says. Text ids of 0 or less are not used.
    void SetTimer(int endTimeStamp, int duration, bool forward, int textID, int finishTextID);

    void OnStart() override { FindModule(*this); }
    void OnFrame() override;

private:
    void ShowTime(int seconds);
    void Finish();

    int _textID = 0;
    int _finishTextID = 0;
    int _timeStampOffset = 0; ///< From the wall clock to the caller's clock.
    int _startTimeStamp = 0;
    int _endTimeStamp = 0;
    bool _forward = false;
    bool _started = false;
};
