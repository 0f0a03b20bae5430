#pragma once
// Role data records the program ships as a small text file of ours: the NPC
// records by NPC type and the map looks by map id. The file is untrusted:
// a malformed line is logged with its number and skipped.
//
//   ; comment
//   npc <type> <name> [<effect>]       an NPC record: name at 4, effect at 36
//   maplook <map id> <mount> <scale>   a map look: mount at 0, scale (percent) at 4
//   mapname <map id> <name>            a map's name ('~' for a blank) at 0 (32)
//   maproute <from map> <to map> <type> <x> <y> <role>
//                                      the cell on the first map that leads
//                                      towards the second; type 1 talks to
//                                      the role there
//   phantling <type> <look>            a Phantling type: its look at 4
//   lookcount <list> <count>           how many looks list 1 (looks 1, 2, ...)
//                                      or list 2 (looks 201, 202, ...) offers
//                                      at the look choice: count at 0 (0-200)
//   backpacklevel <level> <stars> <cells>
//                                      a gathering backpack's level: the stars
//                                      its Phantling needs at 0, the cells it
//                                      opens (1-20) at 4
//   phantlingtype <type> <face> [<name>]
//                                      a Phantling type record with its face
//                                      and name ('~' for a blank)
//   summoneffect <type> <map effect> <sound> <value a> <value b>
//                <companion effect> <companion value>
//                                      what a role shows when it calls a
//                                      companion of the Phantling type ("-"
//                                      for no name; feature/SummonEffect.h)
//   torch <map> <formation> <x2> <y2> <x1> <y1>
//                                      the torch cells of a battle map's camps
//                                      2 and 1 in a formation (0: no torch)
//   magic <id> <level> <type> <hit delay> <hit count> [<field>=<value> ...]
//                                      a battle magic that walks up and casts;
//                                      the optional fields name its effects,
//                                      sounds and motions (BATTLEMAGIC_FIELDS)
//   battleitem <kind> <motion> <effect>
//                                      an item a fighter throws in battle
//   card <type> <grade> <section> <effect> <flight> <arrival> <text>
//                                      a card type: frame grade 0-4, its
//                                      picture section in "ani/Card.ani", its
//                                      three effects ("-" none), the text
//                                      (the rest of the line)
//   cardtimes <shown> <flight> <pile>  the card durations in milliseconds
//   coat <item type>                   a coat the coat trade-in offers, in
//                                      the order of the file
//   musicregion <region> <map> <left> <top> <width> <height> <pause>
//               <first track> <seconds> [<track> <seconds> ...]
//                                      a map's music region (cells), its
//                                      first track, up to 8 further tracks
//                                      and the pause between tracks (s)
//   newscategory <name>                an information category of the
//                                      information display settings (the
//                                      rest of the line), in the file's order
//   newsitem <category> <ticked> <name>
//                                      an item of the category at that place
//                                      in the file's order (from 0), ticked
//                                      by default with 1 (the name is the
//                                      rest of the line)
//   auction <id> <days> <weekdays> <time> <item type>
//                                      a new-auction schedule record, in the
//                                      order of the file: "*" every day or a
//                                      date YYYYMMDD, the weekdays (digits
//                                      1-7, "*" all), four digits of time
//   captureneed <look> <post flag> <level> <item type>
//                                      what capturing a Phantling of the look
//                                      asks: with flag 1 the Phantling at the
//                                      post must reach the level; the item
//                                      the hero must hold (0: none)
//   posteffect <position> <type> <stars> <values>
//                                      a position's effect values for a
//                                      Phantling type and star count:
//                                      integers joined by "," ("-": none)
//   postrank <position> <type> <stars> <rank> [<next rank> <next stars>]
//                                      the rank deciding between two
//                                      Phantlings, and the next star step
//   postentry <civil|warrior> <ordinal> <position> <hold level> <open level>
//             <profession group> <closed>
//                                      a position's entry on the board
//   postname <position> <value> <name> a position's name ('~' for a blank)
//                                      and the value its questions quote
//   postcondition <position> <text>   the next line of a position's opening
//                                      conditions (the rest of the line)
//   postneed <position> <text>        what appointing to a position asks
//   postformat <position> <0-15|desc|tip|next|picture> <text>
//                                      a position's effect format k, its
//                                      description, tip and next-step
//                                      formats, its title picture
//   guardregion <region> <kind 1> <min 1> <kind 2> <min 2>
//                                      what guards a special region needs
//                                      (kind 0: no requirement)
//   guard <type> <stars> <kind A> <value A> <kind B> <value B>
//                                      what a Phantling of the type and star
//                                      count offers as a guard
//   status <key> <list> <report> <rounds> <good> <effect> <name>|<text>
//                                      a battle status by status id / 100:
//                                      the list it shows in (0 bad, 1 good,
//                                      2 none), its report number, the
//                                      rounds it lasts (0: unbounded), the
//                                      good flag, its effect ("-" none), its
//                                      name and description
//   place <map> <camp> <place> <formation> <x> <y> <dir> <x2> <y2> <dir2>
//                                      a fighter's place on a battle map: its
//                                      cell and facing (0-7), then the cell
//                                      and facing it walks in from
//   startplace <map> <camp> <place> <x> <y> <dir>
//                                      where a fighter stands on a battle
//                                      map while the fighters come in: its
//                                      cell and facing (0-7)
//   levelexp <level> <experience> <second>
//                                      what a hero level (1-254) needs: its
//                                      experience and the second requirement
//                                      away training counts in
//   formation <formation> <left mark> <mark>
//                                      a formation's marks ("-" none): the
//                                      one it leaves and its own
//   markcell <key> <x> <y>             a camp's formation point (key 2 the
//                                      hero's side, 1 the other)
//   pitchmark <document> <blue> <red>  a battle map's own area marks
//   weaponrecord <side> <look> <kind> <a> <b> <c> <hit delay>
//                                      a weapon kind's launch offsets and
//                                      ranged hit delay for a side and look
//   flatlook <look> <x> <y>            a monster look drawn flat, moved by
//                                      screen offsets
//   celleffect <x> <y> <height> <name> a cell the game master's
//                                      "CellEffect" raises, with its effect
//   advisorrule <A|B> <type> <stars> <values>
//                                      an advisor rule a type meets at a star
//                                      level: rule A three values, B ten
//   advisortext <type> <stars> <text>  what the type does as an advisor at
//                                      that star level (the rest of the line)
//   typeshow <type> <picture> <effect> <special> <tip>
//                                      what the attribute window shows of a
//                                      type (0 the default): "-" for none,
//                                      the tip is the rest of the line
//   previewfigure <type> <look> <x> <y> <zoom>
//                                      where the windows stand the type's
//                                      turning figure: its look, offset from
//                                      the foot point (-1000 to 1000) and
//                                      zoom in percent (1-1000)
//   brewrecipe <product> <group> <key> <m1> ... <m6> <value> <name>
//                                      a brewing recipe: its product's item
//                                      type, group, key (0-255), six material
//                                      codes (0: unused), the brewing value
//                                      it asks and the product's name (the
//                                      rest of the line); in the file's order
//   brewmaterial <kind> <sub-kind> <name>
//                                      a brewing material's name by kind
//                                      (10-99) and sub-kind (0-99)
//   skilltree <entry> <profession class> <page 1-3> <skill> <level>
//             <required level> <column 0-3> <row 0-8> <6 prerequisites>
//             <crystals 1> <crystals 2> <crystals 3> <money>
//                                      a skill tree entry; a prerequisite
//                                      is skill id x 100 + level (0: none)
//   skillpage <profession class> <page> <slot w> <slot h> <area x> <area y>
//             <area w> <area h> <picture w> <picture h> <picture>
//             <grid x> <grid y> <step x> <step y> <fixed 1 x> <fixed 1 y>
//             <fixed 2 x> <fixed 2 y>
//                                      a tree page: its slots stand on the
//                                      grid (column x step x, row x step y)
//   skillpagebutton <profession class> <page> <button 1-3> <x> <y> <w> <h>
//             <picture>                a page button the page shows (after
//                                      its skillpage line)
//   skillinfo <skill> <name>|<level 1 text>|...|<level 9 text>
//                                      a skill's name and descriptions
//   skillfixed <skill> <top level>     a fixed skill's top level
//   skillfixedlevel <skill> <level> <rate base> <rate step> <description>
//                                      a fixed skill's level: its rate in
//                                      hundredths, base plus step for each
//                                      point of progress
//   skilldecor <profession class> <page> <decoration 1-3> <x> <y>
//             <movement 1-2> <picture> a moving decoration of a tree page
//                                      (after its skillpage line): 1 moves
//                                      right, 2 left
//   skillmagic <skill> <level> [<type code> <target>]
//                                      the skill record of a skill's level,
//                                      so the hero can hold it; a battle
//                                      skill adds its type code (last digit
//                                      2: listed in battle) and what it
//                                      targets (0-14)
//   skillprofession <skill> <group>    the skill is allowed for the
//                                      profession group (profession / 10)
//   talent <id> <kind> <name>|<description>
//                                      a Phantling talent record; kind 1 is
//                                      a skill its Phantling casts in battle
//   talentlevel <talent> <first level> <last level> <value>
//                                      what a talent gives a Phantling of
//                                      those levels (a kind-1 talent: the
//                                      level of its skill, the skill record
//                                      of the talent's id)
//   typetalents <type> <entry> [<entry> ...]
//                                      the talent entries (talent id x 100 +
//                                      level, up to five) a Phantling of the
//                                      type holds
//   title <entry> <name> <description> a title entry
//   gmcommand <id> <parent> <caption> [<command line>]
//                                      a prepared command of the game
//                                      master's tree (parent 0: a top entry,
//                                      else listed after its parent); '~' in
//                                      the caption for a blank, the command
//                                      line the rest of the line
//   cardname <type> <name>             a card type's name in the card lists
//                                      (after the type's card line)
//   task <id> <type> <min level> <max level> <stars> <sort rank>
//        <prerequisite> <order> <map> <has condition 0|1>
//        <professions "[n]..." or -> <name>|<reward marks>|<text part>|...
//                                      a task of the catalogue
//   taskrecommend <seconds>            the seconds between two task
//                                      recommendations (1-86400)
//   windowlayout <layout> <window> <x> <y>
//                                      a window's place in a window layout,
//                                      the entries in the order of the lines
//   posttip <position> <effect|next|open|locked|more1|more2> <0xRRGGBB> [<text>]
//                                      a position's hover tip line and colour
//   rankitem <kind> <position> <list kind> <type name> <caption>
//                                      a ranking of a Phantling kind ('~'
//                                      for a blank); the kind's count follows
//                                      the highest position
//   species <species skill id> <icon> <name>
//                                      a species the training ground's holds
//                                      list, in the file's order: under "all"
//                                      and under its family (id / 100000,
//                                      1-4); the name is the rest of the line
//   holdlevel <hold 1-3> <level> <start> <span> <description>
//                                      a level of a hold's training curve:
//                                      the experience at its start and to
//                                      the next level (0: the last level),
//                                      what it gives (the rest of the line)
//   trainlevel <skill> <level> <start> <span> <description>
//                                      the same for a trainable hero skill;
//                                      a curve's levels come in order from
//                                      1, each starting where the one
//                                      before it ends
//   placegroup <id> <name>             a group of the mini-map's place
//                                      search, in the file's order ('~' for
//                                      a blank)
//   findplace <map> <group id> <x> <y> <name> [<tip>]
//                                      a place the search lists under its
//                                      group on that map, in the file's
//                                      order; '~' for a blank in the name,
//                                      the tip is the rest of the line
#include "roledata/RoleData.h"

#include <cstddef>
#include <string>

// Fields of the records.
constexpr std::size_t NPCTYPE_NAME = 4;
constexpr std::size_t NPCTYPE_NAME_SIZE = 32;
constexpr std::size_t NPCTYPE_EFFECT = 36;
constexpr std::size_t NPCTYPE_EFFECT_SIZE = 32;
constexpr std::size_t MAPLOOK_MOUNT = 0;
constexpr std::size_t MAPLOOK_SCALE = 4;
constexpr std::size_t PHANTLINGTYPE_LOOK = 4;
constexpr std::size_t LOOKCOUNT_COUNT = 0;
constexpr long long LOOKCOUNT_MAX = 200;
constexpr std::size_t BACKPACKLEVEL_STARS = 0;
constexpr std::size_t BACKPACKLEVEL_CELLS = 4;
constexpr long long BACKPACKLEVEL_MAX = 99;
constexpr long long BACKPACKLEVEL_CELLS_MAX = 20;
constexpr std::size_t BATTLEMAGIC_TYPE = 260;
constexpr std::size_t BATTLEMAGIC_APPROACH_FLAG = 400;
constexpr std::size_t BATTLEMAGIC_CAST_FLAG = 424;
constexpr std::size_t BATTLEMAGIC_HIT_DELAY = 432;
constexpr std::size_t BATTLEMAGIC_HIT_COUNT = 436;
constexpr std::size_t BATTLEMAGIC_SIZE = 464;
// The effect fields after the record's numbers: waits, the cell approach,
// the aim, the cast placement, then the names (64 bytes each).
constexpr std::size_t BATTLEMAGIC_PRE_WAIT = 484;
constexpr std::size_t BATTLEMAGIC_CELL_APPROACH_FLAG = 488;
constexpr std::size_t BATTLEMAGIC_CELL_X = 492;
constexpr std::size_t BATTLEMAGIC_CELL_Y = 496;
constexpr std::size_t BATTLEMAGIC_CELL_APPROACH_VALUE = 500;
constexpr std::size_t BATTLEMAGIC_AIM_FLAG = 504;
constexpr std::size_t BATTLEMAGIC_CAST_PLACE = 508;
constexpr std::size_t BATTLEMAGIC_APPROACH_EFFECT = 512;
constexpr std::size_t BATTLEMAGIC_APPROACH_ORIGIN = 576;
constexpr std::size_t BATTLEMAGIC_APPROACH_SOUND = 640;
constexpr std::size_t BATTLEMAGIC_CAST_EFFECT = 704;
constexpr std::size_t BATTLEMAGIC_CAST_ORIGIN = 768;
constexpr std::size_t BATTLEMAGIC_CAST_SOUND = 832;
constexpr std::size_t BATTLEMAGIC_TARGET_EFFECT = 896;
constexpr std::size_t BATTLEMAGIC_ACTOR_EFFECT = 960;
constexpr std::size_t BATTLEMAGIC_HIT_ORIGIN = 1024;
constexpr std::size_t BATTLEMAGIC_HIT_SOUND = 1088;
constexpr std::size_t BATTLEMAGIC_RETURN_EFFECT = 1152;
constexpr std::size_t BATTLEMAGIC_RETURN_ORIGIN = 1216;
constexpr std::size_t BATTLEMAGIC_NAME_SIZE = 64;
constexpr std::size_t BATTLEMAGIC_FULL_SIZE = 1280;
// The optional fields of a magic line: its name in the file, its offset,
// and whether it holds a name (else a whole number).
struct BattleMagicField {
    const char* pszKey;
    std::size_t nOffset;
    bool bText;
};
extern const BattleMagicField BATTLEMAGIC_FIELDS[];
extern const std::size_t BATTLEMAGIC_FIELD_COUNT;
// A battle place record: cell x, y and facing, then the entry cell and
// facing, after two leading words.
constexpr std::size_t BATTLEPLACE_CELL = 8;
constexpr std::size_t BATTLEPLACE_SIZE = 32;
// A start-place record: cell x, y and facing after two leading words.
constexpr std::size_t STARTPLACE_CELL = 8;
constexpr std::size_t STARTPLACE_SIZE = 20;
constexpr std::size_t BATTLEITEM_MOTION = 0;
constexpr std::size_t BATTLEITEM_EFFECT = 68;
constexpr std::size_t BATTLEITEM_NAME_SIZE = 64;

// Reads the file into the role data tables; the number of records taken
// (0 for a missing file, which is no fault).
int LoadRoleDataFile(const std::string& path);
