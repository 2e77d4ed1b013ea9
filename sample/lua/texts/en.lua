return {
    -- The menu and the settings.
    [1] = "KESTRIX",
    [2] = "Play",

    -- The battle.
    [100] = "Wave {0} of {1}",
    [101] = "The Warden",
    [102] = "Paused",
    [103] = "Resume",
    [104] = "Give up",
    [105] = "Victory",
    [106] = "Defeat",
    [107] = "Monsters defeated: {0}",
    [108] = "Back to the menu",
    [109] = "Supplies are on their way",
    [110] = "Blaster",
    [111] = "Scattergun",
    [112] = "Overdrive",
    [113] = "Nova",
    [114] = "Coins: {0}",
}
