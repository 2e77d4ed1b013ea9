#pragma once

/// The ids of the events that widgets send to their module, each with its value. The scripts hold the same numbers.
struct UIEVENT {
    static constexpr int UIBUTTON_CLICK = 10; ///< 0; a repeat within 0.2 s is dropped.
    static constexpr int UIBUTTON_PRESS = 11; ///< 0 down, 1 up.

    static constexpr int UITOGGLE_ONVALUECHANGE = 21; ///< The new state.
    static constexpr int UITOGGLE_CLICK = 22;         ///< 0.
    static constexpr int UITOGGLE_PRESS = 23;         ///< Never raised.

    static constexpr int UISLIDER_DRAG = 31;      ///< 1.
    static constexpr int UISLIDER_PRESS = 34;     ///< 0 down, 1 up.
    static constexpr int UITIMER_TIMERUNOUT = 39; ///< 0.

    static constexpr int CAMERA_CLICK = 41;     ///< Never raised.
    static constexpr int CAMERA_PRESS = 42;     ///< Never raised.
    static constexpr int CAMERA_DRAGSTART = 43; ///< Never raised.

    static constexpr int UISCROLLVIEW_DRAG = 51;            ///< The normalised position on the view's axis.
    static constexpr int UISCROLLVIEW_ONVALUECHANGE = 52;   ///< The normalised position.
    static constexpr int WRAPCONTENT_ONITEMUPDATE = 53;     ///< {data index, item transform}
    static constexpr int WRAPCONTENT_ONINITDONE = 54;       ///< 0.
    static constexpr int UIEVENT_UIWRAPVARCONTENT_ADD = 55; ///< {data index, item}, or {-1, nil}.
    static constexpr int UISCROLLVIEW_ALIGNTOFINISH = 56;   ///< The item index.
    static constexpr int ARCCONTENT_FOCUSON = 57;           ///< The item index.
    static constexpr int UISCROLLVIEW_ITEMINDEXCHANGE = 58; ///< The item index.

    static constexpr int UIINPUT_SUBMIT = 61;            ///< The text.
    static constexpr int UIINPUT_VALUECHANGED = 62;      ///< The text.
    static constexpr int UISCROLLVIEW_ALIGNTOSTART = 63; ///< The item index.

    static constexpr int UISCROLLBAR_ONVALUECHANGE = 71; ///< The new value.
    static constexpr int UISCROLLBAR_PRESS = 72;         ///< 0 down, 1 up.

    static constexpr int UIDROP = 81;       ///< The dragger's control id.
    static constexpr int UIDRAG = 82;       ///< {phase, start point, current point, dropped}
    static constexpr int UIDRAG_ENTER = 83; ///< The same, led by the target's control id.
    static constexpr int UIDRAG_EXIT = 84;  ///< Likewise.

    static constexpr int DRAGCOMP_CLICK = 91; ///< 0.
    static constexpr int DRAGCOMP_DRAG = 92;  ///< {phase, screen position, zone key}
    static constexpr int DRAGCOMP_PRESS = 93; ///< 0 down, 1 up.
    static constexpr int DRAGCOMP_ENTER = 94; ///< {1, screen position, zone key}
    static constexpr int DRAGCOMP_EXIT = 95;  ///< Likewise.

    static constexpr int UITYPEWRITER_FINNISH = 101; ///< Nil.

    static constexpr int DRAGSENSOR_BEGIN = 110; ///< 1 horizontal, 2 vertical.
    static constexpr int DRAGSENSOR_ON = 111;    ///< The pointer's movement or position.
    static constexpr int DRAGSENSOR_END = 112;   ///< Nil.

    static constexpr int UILOOPLISTVIEW_ONITEMUPDATE = 121;    ///< {index, item transform}
    static constexpr int UILOOPLISTVIEW_ONBOTTOMCHANGED = 122; ///< An empty pair.

    static constexpr int UIPAGEVIEW_ONPAGEUPDATE = 131; ///< {page index, page transform}

    static constexpr int ESCellTemplateIndex = 141; ///< Through OnParam; answers the cell's template.
    static constexpr int ESCellUpdate = 142;        ///< Through OnParam.
    static constexpr int ESCellRecycled = 143;      ///< Through OnParam.

    static constexpr int UIHYPERTEXT_CLICK = 201; ///< The link's address.
};
