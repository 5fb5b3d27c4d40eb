#pragma once

// The texts the program prints that several tests compare against, byte for byte, with plain
// line feeds.

#include <string>

// The title block.
inline const std::string kHeader =
    "\n"
    "Starwake savegame rank tellerererer v1.0 on 04.05.1998\n"
    "Written by Corwin Ashdale - (c) 1998 Ashdale Software\n"
    "All rights reserved.\n"
    "\n";

// The usage screen.
inline const std::string kUsage =
    "This program interrogates your decompressed/descrambled savegame and tells you\n"
    "your Federal, Imperial and Elite ranking, the number of rank points and combat\n"
    "rating points you have and how many more you require to be promoted in each\n"
    "field.  Your savegame must be descrambled by QDX first - this utility isn't\n"
    "too hard to find, try: http://www.example.com/qdx/, or\n"
    "contact it's author on qdx@example.org - he's called Torvin.  On\n"
    "the odd chance that I've included QDX with my little util, you should run the\n"
    "batch file to reduce the amount of keystrokes required, etc.,  it shouldn't be\n"
    "too hard to figure out how that works.\n"
    "\n"
    "Usage:  standing <filename.ext> [options]\n"
    "    <filename.ext>  Filename of the descrambled savegame.\n"
    "    [options]       /? - Show this screen.\n"
    "\n"
    "This utility may be distributed freely, for more information contact me at\n"
    "standing@example.net - Thanks..\n";

// The table and summary for JAMESON: 250 kills, 300 Federal points, 100 Imperial points.
inline const std::string kJamesonReport =
    " Imperial     Federal            Req. Pts      Elite Fed.     Req. Kills\n"
    "------------------------------------------------------------------------\n"
    " Outsider     None                      0      Harmless                0\n"
    " Serf         Private                   2      Mostly Harmless         4\n"
    " Master       Corporal                 16      Poor                    8\n"
    "[Sir]         Sergeant                 82      Below Average          16\n"
    " Squire      [Sergeant-Major]         256      Average                32\n"
    " Lord         Major                   576      Above Average          64\n"
    " Baron        Colonel                1296     [Competent]            128\n"
    " Viscount     Lieutenant             2402      Dangerous            1000\n"
    " Count        Lieutenant Commander   4096      Deadly               3000\n"
    " Earl         Captain                6562      Elite                6000\n"
    " Marquis      Commodore             10000     \n"
    " Duke         Rear Admiral          14642     \n"
    " Prince       Admiral               20736     \n"
    "\n"
    "Commander JAMESON, you have 100 Imperial points and 300 Federal points.\n"
    "You have 250 confirmed kills.  Elite Fed rate you as Competent.\n";
