<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="hu_HU">
<context>
    <name>Application</name>
    <message>
        <source>cannot start: the platform plugin could not be loaded (%1). Install it (for Wayland, the package qt6-wayland) or choose another with QT_QPA_PLATFORM or -platform.</source>
        <translation>nem indítható: a platformbővítmény nem tölthető be (%1). Telepítse (Waylandhez a qt6-wayland csomagot), vagy válasszon másikat a QT_QPA_PLATFORM változóval vagy a -platform kapcsolóval.</translation>
    </message>
    <message>
        <source>cannot start: no display could be opened (%1). Set DISPLAY to a running X server or WAYLAND_DISPLAY to a Wayland compositor, or draw without a window with --output.</source>
        <translation>nem indítható: nem nyitható meg kijelző (%1). Állítsa a DISPLAY változót egy futó X-kiszolgálóra vagy a WAYLAND_DISPLAY változót egy Wayland-kompozitorra, vagy rajzoljon ablak nélkül az --output kapcsolóval.</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>unexpected argument &apos;%1&apos;</source>
        <translation>váratlan argumentum: &apos;%1&apos;</translation>
    </message>
    <message>
        <source>unknown option &apos;%1&apos;</source>
        <translation>ismeretlen kapcsoló: &apos;%1&apos;</translation>
    </message>
    <message>
        <source>%1 needs a value</source>
        <translation>a(z) %1 kapcsolónak érték kell</translation>
    </message>
    <message>
        <source>%1 is given twice</source>
        <translation>a(z) %1 kapcsoló kétszer szerepel</translation>
    </message>
    <message>
        <source>the output file must end in %1: &apos;%2&apos;</source>
        <translation>a kimeneti fájl nevének %1 végződésűnek kell lennie: &apos;%2&apos;</translation>
    </message>
    <message>
        <source>the size &apos;%1&apos; is not WIDTHxHEIGHT, each from 1 to %2</source>
        <translation>a(z) &apos;%1&apos; méret nem SZÉLESSÉGxMAGASSÁG alakú, mindkettő 1 és %2 között</translation>
    </message>
    <message>
        <source>Try &apos;hilbert --help&apos;.</source>
        <translation>Részletek: &apos;hilbert --help&apos;.</translation>
    </message>
    <message>
        <source>cannot write the output: %1</source>
        <translation>a kimenet nem írható: %1</translation>
    </message>
    <message>
        <source>the option &apos;%1&apos; takes no value</source>
        <translation>a(z) &apos;%1&apos; kapcsolónak nincs értéke</translation>
    </message>
    <message>
        <source>the output file &apos;%1&apos; has no name before its extension</source>
        <translation>a(z) &apos;%1&apos; kimeneti fájlnak nincs neve a kiterjesztése előtt</translation>
    </message>
    <message>
        <source>the duration &apos;%1&apos; is not a number of seconds from 0.1 to 3600</source>
        <translation>a(z) &apos;%1&apos; időtartam nem 0.1 és 3600 közötti másodpercszám</translation>
    </message>
    <message>
        <source>Writing %1: %2%</source>
        <translation>%1 írása: %2%</translation>
    </message>
    <message>
        <source>the pen width &apos;%1&apos; is not a whole number of pixels from 1 to %2</source>
        <translation>a(z) &apos;%1&apos; tollvastagság nem 1 és %2 közötti egész képpontszám</translation>
    </message>
    <message>
        <source>the colour scheme &apos;%1&apos; is neither light nor dark</source>
        <translation>a(z) &apos;%1&apos; színséma se nem világos (light), se nem sötét (dark)</translation>
    </message>
    <message>
        <source>Usage: hilbert [--output FILE [--order TEXT] [--size WxH] [--duration SECONDS]
                              [--gradient] [--transparent] [--pen-width N]
                              [--scheme light|dark] [--fill]]

Draws a Hilbert curve of a chosen order. Without options it opens its window.

  --output FILE  draw what a click draws in a fresh window, with no window
                 and no display, and write FILE, in the format its
                 extension names:
%1  --order TEXT   the order, as typed in the window&apos;s order box (default %2)
  --size WxH     the drawing area&apos;s width and height in pixels, each from
                 1 to 32767 (default %3x%4)
  --duration SECONDS
                 how long a .gif&apos;s play lasts, from 0.1 to 3600 seconds
                 (default the window&apos;s pace: 2 seconds an order, at most 10)
  --gradient     colour each segment by its place along the curve
  --transparent  leave the background out of a .png or .svg
  --pen-width N  widen every line of a .png or .svg about its centre to N
                 pixels, short of touching its neighbours (default 1)
  --fill         draw the curve as large as the picture allows, a whole
                 number of pixels a step, with a margin of a step
  --scheme light|dark
                 the colours of a light or a dark desktop, for slides on
                 light or dark pages (default the desktop&apos;s own)
  --help         show this help and exit
  --version      show the version and exit

Qt&apos;s own options, such as -platform, are written with one dash.
</source>
        <translation>Használat: hilbert [--output FÁJL [--order SZÖVEG] [--size SZxM] [--duration MÁSODPERC]
                              [--gradient] [--transparent] [--pen-width N]
                              [--scheme light|dark] [--fill]]

Adott rendű Hilbert-görbét rajzol. Kapcsolók nélkül megnyitja az ablakát.

  --output FÁJL  ablak és kijelző nélkül megrajzolja, amit egy kattintás egy
                 frissen nyitott ablakban rajzol, és a FÁJL-ba írja,
                 a kiterjesztése szerinti formátumban:
%1  --order SZÖVEG a rend, ahogy az ablak rend mezőjébe írnák (alapérték: %2)
  --size SZxM    a rajzterület szélessége és magassága képpontban, mindkettő
                 1 és 32767 között (alapérték: %3x%4)
  --duration MÁSODPERC
                 egy .gif lejátszásának hossza, 0.1 és 3600 másodperc között
                 (alapérték az ablak tempója: rendenként 2 másodperc,
                 legfeljebb 10)
  --gradient     minden szakaszt a görbe menti helye szerint színez
  --transparent  háttér nélkül írja a .png vagy .svg képet
  --pen-width N  egy .png vagy .svg minden vonalát a közepe körül N képpont
                 szélesre vastagítja, a szomszédjaitól elválasztva
                 (alapérték: 1)
  --fill         a görbét akkorára rajzolja, amekkorát a kép enged, egész
                 képpontnyi lépésekkel, egy lépésnyi margóval
  --scheme light|dark
                 egy világos vagy egy sötét asztal színei, világos vagy sötét
                 lapon vetített képekhez (alapérték az asztal saját színei)
  --help         kiírja ezt a súgót, és kilép
  --version      kiírja a verziót, és kilép

A Qt saját kapcsolóit, például a -platform kapcsolót, egy kötőjellel kell írni.
</translation>
    </message>
    <message>
        <source>--order, --size, --duration, --pen-width, --scheme, --gradient, --transparent and --fill are for drawing without a window, with --output</source>
        <translation>az --order, a --size, a --duration, a --pen-width, a --scheme, a --gradient, a --transparent és a --fill az ablak nélküli rajzoláshoz való, az --output kapcsolóval együtt</translation>
    </message>
    <message>
        <source>--duration is for an animated picture: --output FILE%1</source>
        <translation>a --duration animált képhez való: --output FÁJL%1</translation>
    </message>
    <message>
        <source>--transparent is for a %1 picture</source>
        <translation>a --transparent %1 képhez való</translation>
    </message>
    <message>
        <source>--pen-width is for a %1 picture</source>
        <translation>a --pen-width %1 képhez való</translation>
    </message>
    <message>
        <source>--map needs a file to map, or - for standard input</source>
        <translation>a --map kapcsolónak egy ábrázolandó fájl kell, vagy - a szabványos bemenethez</translation>
    </message>
    <message>
        <source>the kind &apos;%1&apos; is none of bytes, entropy, ipv4 and numbers</source>
        <translation>a(z) &apos;%1&apos; fajta egyik sem ezek közül: bytes, entropy, ipv4, numbers</translation>
    </message>
    <message>
        <source>the cell &apos;%1&apos; is not a whole number of pixels from 1 to 256</source>
        <translation>a(z) &apos;%1&apos; cella nem 1 és 256 közötti egész képpontszám</translation>
    </message>
    <message>
        <source>%1 is for drawing the curve, not for a map</source>
        <translation>a(z) %1 a görbe rajzolásához való, nem térképhez</translation>
    </message>
    <message>
        <source>--map writes its picture to --output FILE%1</source>
        <translation>a --map a képét az --output FÁJL%1 fájlba írja</translation>
    </message>
    <message>
        <source>the map&apos;s order &apos;%1&apos; is not a whole number from 1 to %2 (with --cell %3)</source>
        <translation>a térkép &apos;%1&apos; rendje nem 1 és %2 közötti egész szám (--cell %3 mellett)</translation>
    </message>
    <message>
        <source>--as and --cell are for a map, with --map</source>
        <translation>az --as és a --cell térképhez való, a --map kapcsolóval együtt</translation>
    </message>
    <message>
        <source>standard input</source>
        <translation>szabványos bemenet</translation>
    </message>
    <message>
        <source>Reading %1: %2%</source>
        <translation>%1 olvasása: %2%</translation>
    </message>
    <message>
        <source>the index &apos;%1&apos; is not a whole number from 0 to %2</source>
        <translation>a(z) &apos;%1&apos; index nem 0 és %2 közötti egész szám</translation>
    </message>
    <message>
        <source>the cell &apos;%1&apos; is not COLUMN,ROW, each a whole number from 0 to %2</source>
        <translation>a(z) &apos;%1&apos; cella nem OSZLOP,SOR alakú, mindkettő 0 és %2 közötti egész szám</translation>
    </message>
    <message>
        <source>--cell-of and --index-of convert one way at a time</source>
        <translation>a --cell-of és az --index-of egyszerre csak egy irányba vált át</translation>
    </message>
    <message>
        <source>%1 is not for --cell-of and --index-of</source>
        <translation>a(z) %1 nem a --cell-of és az --index-of kapcsolóhoz való</translation>
    </message>
    <message>
        <source>--cell-of and --index-of need --order N, a whole number from 1 to %1</source>
        <translation>a --cell-of és az --index-of kapcsolónak --order N kell, 1 és %1 közötti egész szám</translation>
    </message>
    <message>
        <source>line %1: %2</source>
        <translation>%1. sor: %2</translation>
    </message>
    <message>
        <source>the order &apos;%1&apos; is not a whole number from 1 to %2, as --cell-of and --index-of need</source>
        <translation>a(z) &apos;%1&apos; rend nem 1 és %2 közötti egész szám, pedig a --cell-of és az --index-of kapcsolónak ilyen kell</translation>
    </message>
    <message>
        <source>--map writes its picture to --output FILE%1, not &apos;%2&apos;</source>
        <translation>a --map a képét az --output FÁJL%1 fájlba írja, nem ide: &apos;%2&apos;</translation>
    </message>
    <message>
        <source>Reading %1: %2 so far</source>
        <translation>%1 olvasása: eddig %2</translation>
    </message>
    <message>
        <source>
Usage: hilbert --cell-of INDEX --order N [--layout NAME]
       hilbert --index-of COLUMN,ROW --order N [--layout NAME]

Converts a point of the curve of order N (1 to 16), counted from the curve&apos;s
start, to the cell it lies in, printed as COLUMN ROW, counted from the top
left from 0 as the window draws the curve (or as --layout lays a map&apos;s
cells); or a cell to its point. Given - for the value, converts each line of
standard input, one answer a line.
</source>
        <translation>
Használat: hilbert --cell-of INDEX --order N [--layout NÉV]
           hilbert --index-of OSZLOP,SOR --order N [--layout NÉV]

Az N rendű görbe (N 1 és 16 között) egy pontját, a görbe kezdetétől számolva,
átváltja arra a cellára, amelyben van, OSZLOP SOR alakban, a bal felső
saroktól 0-tól számolva, ahogy az ablak rajzolja a görbét (vagy ahogy a
--layout elrendezi a térkép celláit); vagy egy cellát a pontjára. Ha az érték
helyén - áll, a szabványos bemenet minden sorát átváltja, soronként egy
válasszal.
</translation>
    </message>
    <message>
        <source>the layout &apos;%1&apos; is none of window, classic, transposed and z-order</source>
        <translation>a(z) &apos;%1&apos; elrendezés egyik sem ezek közül: window, classic, transposed, z-order</translation>
    </message>
    <message>
        <source>--layout is for a map or a conversion, with --map, --cell-of or --index-of</source>
        <translation>a --layout térképhez vagy átváltáshoz való, a --map, --cell-of vagy --index-of mellett</translation>
    </message>
    <message>
        <source>
Usage: hilbert --map INPUT --output FILE.png [--as KIND] [--order N] [--cell P]
                   [--layout NAME] [--shades FILE] [--labels FILE|sections]
                   [--transparent] [--scheme light|dark]

Lays data along the curve: cell k of the picture&apos;s square lies where the
curve of the map&apos;s order, in the map&apos;s layout, has its point k, and a
legend beside it says what the colours mean.

  --map INPUT    the file to map, or - for standard input
  --as KIND      what the map shows (default bytes):
                   bytes    what most of each cell&apos;s bytes are: zero,
                            0xFF, text, whitespace and control, other
                   entropy  the entropy of the 256 bytes about each cell
                   ipv4     how many addresses of a list of IPv4
                            addresses and blocks fall in each cell
                   numbers  the mean of each cell&apos;s share of a list of
                            numbers, one a line
  --order N      the map&apos;s order (default the smallest whose cells hold
                 a byte or a value each, at most 12; for ipv4, 12)
  --cell P       the pixels of a cell&apos;s side, from 1 to 256 (default 1)
  --layout NAME  how the cells lie (default classic for ipv4, else window):
                   window      as the window draws the curve: from the
                               top right cell to the bottom right
                   classic     as the classic maps of the address space:
                               from the top left to the top right
                   transposed  classic with rows and columns swapped:
                               from the top left to the bottom left
                   z-order     the Z-order (Morton) curve
  --shades FILE  colours laid over regions, a line each: a block (ipv4) or a
                 range, a tab, 0xRRGGBB, a tab and an alpha from 0 (opaque)
                 to 127 (clear)
  --labels FILE  regions outlined and named, a line each: a block or a
                 range, a tab and a label, and perhaps a tab and a line
                 under it (the word prefix for the block itself); a range
                 is START-END or START+LENGTH, in decimal or 0x hexadecimal
  --labels sections
                 an ELF file&apos;s own sections, outlined and named
</source>
        <translation>
Használat: hilbert --map BEMENET --output FÁJL.png [--as FAJTA] [--order N] [--cell P]
                   [--layout NÉV] [--shades FÁJL] [--labels FÁJL|sections]
                   [--transparent] [--scheme light|dark]

Adatokat helyez el a görbe mentén: a kép négyzetének k-adik cellája ott van,
ahol a térkép rendjének megfelelő görbe k-adik pontja a térkép
elrendezésében, és mellette egy jelmagyarázat mondja meg, mit jelentenek a
színek.

  --map BEMENET  az ábrázolandó fájl, vagy - a szabványos bemenethez
  --as FAJTA     mit mutat a térkép (alapérték: bytes):
                   bytes    milyenek a cellák bájtjainak többsége: nulla,
                            0xFF, szöveg, térköz és vezérlőkarakter, egyéb
                   entropy  a cellák körüli 256 bájt entrópiája
                   ipv4     IPv4-címek és -tartományok listájából hány cím
                            esik az egyes cellákba
                   numbers  soronként egy számot tartalmazó lista celláira
                            jutó részének átlaga
  --order N      a térkép rendje (alapérték a legkisebb, amelynek cellái
                 egy-egy bájtot vagy értéket tartalmaznak, legfeljebb 12;
                 ipv4 esetén 12)
  --cell P       egy cella oldala képpontban, 1 és 256 között (alapérték: 1)
  --layout NÉV   a cellák elrendezése (alapérték ipv4 esetén classic, máskor
                 window):
                   window      ahogy az ablak rajzolja a görbét: a jobb felső
                               cellától a jobb alsóig
                   classic     mint a címtér klasszikus térképei: a bal
                               felsőtől a jobb felsőig
                   transposed  a classic, sorai és oszlopai felcserélve: a
                               bal felsőtől a bal alsóig
                   z-order     a Z-sorrendű (Morton-) görbe
  --shades FÁJL  tartományokra fektetett színek, soronként egy: címtartomány
                 (ipv4) vagy tartomány, tabulátor, 0xRRGGBB, tabulátor és
                 alfa 0-tól (átlátszatlan) 127-ig (átlátszó)
  --labels FÁJL  körülrajzolt és megnevezett tartományok, soronként egy:
                 címtartomány vagy tartomány, tabulátor és címke, esetleg
                 tabulátor és alatta egy sor (a prefix szó magát a
                 tartományt írja ki); a tartomány KEZDET-VÉG vagy
                 KEZDET+HOSSZ, tízes vagy 0x tizenhatos számrendszerben
  --labels sections
                 egy ELF-fájl saját szakaszai, körülrajzolva és megnevezve
</translation>
    </message>
    <message>
        <source>%1 needs a file</source>
        <translation>a(z) %1 kapcsolónak fájl kell</translation>
    </message>
    <message>
        <source>--labels sections is for a map of a file&apos;s bytes or entropy</source>
        <translation>a --labels sections egy fájl bájtjainak vagy entrópiájának térképéhez való</translation>
    </message>
    <message>
        <source>--labels sections reads the file mapped: it cannot be standard input</source>
        <translation>a --labels sections az ábrázolt fájlt olvassa: az nem lehet a szabványos bemenet</translation>
    </message>
    <message>
        <source>--shades and --labels are for a map, with --map</source>
        <translation>a --shades és a --labels térképhez való, a --map mellett</translation>
    </message>
</context>
<context>
    <name>Drawing</name>
    <message>
        <source>A pen %1 pixels wide makes neighbouring lines touch at order %2 on a width of %3; the widest for them is %4</source>
        <translation>Egy %1 képpont széles toll összeérinti a szomszédos vonalakat %2. rendben %3 szélességen; ezekhez a legszélesebb %4</translation>
    </message>
</context>
<context>
    <name>Forms</name>
    <message>
        <source>There is not enough memory for a drawing area of %1 x %2 pixels</source>
        <translation>Nincs elég memória egy %1 x %2 képpontos rajzterülethez</translation>
    </message>
</context>
<context>
    <name>IndexedPicture</name>
    <message>
        <source>There is not enough memory for a %1 x %2 picture</source>
        <translation>Nincs elég memória egy %1 x %2 képpontos képhez</translation>
    </message>
</context>
<context>
    <name>Map</name>
    <message>
        <source>zero bytes</source>
        <translation>nulla bájtok</translation>
    </message>
    <message>
        <source>0xFF bytes</source>
        <translation>0xFF bájtok</translation>
    </message>
    <message>
        <source>printable text</source>
        <translation>nyomtatható szöveg</translation>
    </message>
    <message>
        <source>whitespace and control</source>
        <translation>térköz és vezérlőkarakter</translation>
    </message>
    <message>
        <source>other bytes</source>
        <translation>egyéb bájtok</translation>
    </message>
    <message>
        <source>Bytes</source>
        <translation>Bájtok</translation>
    </message>
    <message>
        <source>Entropy</source>
        <translation>Entrópia</translation>
    </message>
    <message>
        <source>IPv4 addresses</source>
        <translation>IPv4-címek</translation>
    </message>
    <message>
        <source>Numbers</source>
        <translation>Számok</translation>
    </message>
    <message>
        <source>1 byte</source>
        <translation>1 bájt</translation>
    </message>
    <message>
        <source>%1 bytes</source>
        <translation>%1 bájt</translation>
    </message>
    <message>
        <source>1 address</source>
        <translation>1 cím</translation>
    </message>
    <message>
        <source>%1 addresses</source>
        <translation>%1 cím</translation>
    </message>
    <message>
        <source>1 value</source>
        <translation>1 érték</translation>
    </message>
    <message>
        <source>%1 values</source>
        <translation>%1 érték</translation>
    </message>
    <message>
        <source>order %1, 1 byte a cell</source>
        <translation>%1. rend, cellánként 1 bájt</translation>
    </message>
    <message>
        <source>order %1, %2 bytes a cell</source>
        <translation>%1. rend, cellánként %2 bájt</translation>
    </message>
    <message>
        <source>order %1, a /%2 a cell</source>
        <translation>%1. rend, cellánként egy /%2</translation>
    </message>
    <message>
        <source>order %1, 1 value a cell</source>
        <translation>%1. rend, cellánként 1 érték</translation>
    </message>
    <message>
        <source>order %1, %2 values a cell</source>
        <translation>%1. rend, cellánként %2 érték</translation>
    </message>
    <message>
        <source>8 bits a byte</source>
        <translation>bájtonként 8 bit</translation>
    </message>
    <message>
        <source>0 bits a byte</source>
        <translation>bájtonként 0 bit</translation>
    </message>
    <message>
        <source>%1 addresses a block</source>
        <translation>tartományonként %1 cím</translation>
    </message>
    <message>
        <source>1 address a block</source>
        <translation>tartományonként 1 cím</translation>
    </message>
    <message>
        <source>standard input</source>
        <translation>szabványos bemenet</translation>
    </message>
    <message>
        <source>%1 is a folder, not a file to map</source>
        <translation>a(z) %1 mappa, nem ábrázolható fájl</translation>
    </message>
    <message>
        <source>%1 cannot be read: %2</source>
        <translation>a(z) %1 nem olvasható: %2</translation>
    </message>
    <message>
        <source>%1 cannot be held in a temporary file in %2: %3</source>
        <translation>a(z) %1 nem tartható ideiglenes fájlban itt: %2: %3</translation>
    </message>
    <message>
        <source>%1, line %2: &apos;%3&apos; is %4</source>
        <translation>%1, %2. sor: &apos;%3&apos; %4</translation>
    </message>
    <message>
        <source>not an IPv4 address or block</source>
        <translation>nem IPv4-cím vagy -tartomány</translation>
    </message>
    <message>
        <source>%1 has nothing to map</source>
        <translation>a(z) %1 nem tartalmaz ábrázolható adatot</translation>
    </message>
    <message>
        <source>not a number</source>
        <translation>nem szám</translation>
    </message>
    <message>
        <source>not a finite number</source>
        <translation>nem véges szám</translation>
    </message>
    <message>
        <source>the first %1 bytes</source>
        <translation>az első %1 bájt</translation>
    </message>
    <message>
        <source>the first %1 addresses</source>
        <translation>az első %1 cím</translation>
    </message>
    <message>
        <source>the first %1 values</source>
        <translation>az első %1 érték</translation>
    </message>
    <message>
        <source>%1 became shorter while it was read</source>
        <translation>a(z) %1 megrövidült olvasás közben</translation>
    </message>
    <message>
        <source>%1 is too long to hold in %2: it would leave less than %3 free there</source>
        <translation>a(z) %1 túl hosszú ahhoz, hogy itt legyen tárolva: %2: ott %3-nál kevesebb szabad hely maradna</translation>
    </message>
    <message>
        <source>%1 is not a text list: line %2 holds a NUL byte</source>
        <translation>a(z) %1 nem szöveges lista: a(z) %2. sorában NUL bájt van</translation>
    </message>
    <message>
        <source>layout: window</source>
        <translation>elrendezés: window</translation>
    </message>
    <message>
        <source>layout: classic</source>
        <translation>elrendezés: classic</translation>
    </message>
    <message>
        <source>layout: transposed</source>
        <translation>elrendezés: transposed</translation>
    </message>
    <message>
        <source>layout: z-order</source>
        <translation>elrendezés: z-order</translation>
    </message>
    <message>
        <source>%1 at %2, %3</source>
        <translation>%1, %2, %3</translation>
    </message>
    <message>
        <source>Labels not shown in place:</source>
        <translation>A helyükön nem látható címkék:</translation>
    </message>
    <message>
        <source>%1 cannot be read</source>
        <translation>a(z) %1 nem olvasható</translation>
    </message>
    <message>
        <source>%1 is too long for a file of regions</source>
        <translation>a(z) %1 túl hosszú ahhoz, hogy tartományok fájlja legyen</translation>
    </message>
    <message>
        <source>not a block of addresses (a.b.c.d/n) before its first tab</source>
        <translation>az első tabulátor előtt nem címtartomány (a.b.c.d/n)</translation>
    </message>
    <message>
        <source>not a range (START-END or START+LENGTH) before its first tab</source>
        <translation>az első tabulátor előtt nem tartomány (KEZDET-VÉG vagy KEZDET+HOSSZ)</translation>
    </message>
    <message>
        <source>%1, line %2</source>
        <translation>%1, %2. sor</translation>
    </message>
    <message>
        <source>not a region, a tab and a colour 0xRRGGBB</source>
        <translation>nem tartomány, tabulátor és 0xRRGGBB szín</translation>
    </message>
    <message>
        <source>not a region, a colour and an alpha from 0 to 127, between tabs</source>
        <translation>nem tartomány, szín és 0 és 127 közötti alfa, tabulátorokkal elválasztva</translation>
    </message>
    <message>
        <source>not a region, a tab and a label, and perhaps a tab and a line under it</source>
        <translation>nem tartomány, tabulátor és címke, esetleg tabulátor és alatta egy sor</translation>
    </message>
    <message>
        <source>%1 is not an ELF file: it has no sections to label</source>
        <translation>a(z) %1 nem ELF-fájl: nincsenek címkézhető szakaszai</translation>
    </message>
    <message>
        <source>%1 is an ELF file whose section headers do not fit in it</source>
        <translation>a(z) %1 olyan ELF-fájl, amelybe nem férnek bele a szakaszfejlécei</translation>
    </message>
    <message>
        <source>section %1</source>
        <translation>%1. szakasz</translation>
    </message>
    <message>
        <source>%1: the range ends past the last of the %2 values</source>
        <translation>%1: a tartomány a(z) %2 érték utolsója után ér véget</translation>
    </message>
    <message>
        <source>%1: the range ends past the end of the %2 bytes</source>
        <translation>%1: a tartomány a(z) %2 bájt vége után ér véget</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>There is not enough memory</source>
        <translation>Nincs elég memória</translation>
    </message>
</context>
<context>
    <name>PictureFile</name>
    <message>
        <source>The picture cannot be saved to &quot;%1&quot;: %2</source>
        <translation>A kép nem menthető ide: „%1”: %2</translation>
    </message>
    <message>
        <source>the drawing area is empty</source>
        <translation>a rajzterület üres</translation>
    </message>
    <message>
        <source>PNG picture</source>
        <translation>PNG kép</translation>
    </message>
    <message>
        <source>SVG drawing</source>
        <translation>SVG rajz</translation>
    </message>
    <message>
        <source>its name must end in %1</source>
        <translation>a nevének %1 végződésűnek kell lennie</translation>
    </message>
    <message>
        <source>%1 or %2</source>
        <translation>%1 vagy %2</translation>
    </message>
    <message>
        <source>Animated GIF</source>
        <translation>Animált GIF</translation>
    </message>
    <message>
        <source>it can be saved only as %1</source>
        <translation>csak %1 fájlként menthető</translation>
    </message>
</context>
<context>
    <name>Readout</name>
    <message>
        <source>As text: %1</source>
        <translation>Szövegként: %1</translation>
    </message>
    <message>
        <source>Point %1 of %2</source>
        <translation>pont: %1 / %2</translation>
    </message>
    <message>
        <source>Base 4: %1</source>
        <translation>Négyes számrendszerben: %1</translation>
    </message>
    <message>
        <source>Column %1, row %2</source>
        <translation>oszlop: %1, sor: %2</translation>
    </message>
    <message>
        <source>Not drawn yet</source>
        <translation>Még nincs megrajzolva</translation>
    </message>
    <message>
        <source>Past the end of the file</source>
        <translation>A fájl végén túl</translation>
    </message>
    <message>
        <source>Bytes %1 to %2 of the first %3</source>
        <translation>bájt: %1–%2 / az első %3</translation>
    </message>
    <message>
        <source>Bytes %1 to %2 of %3</source>
        <translation>bájt: %1–%2 / %3</translation>
    </message>
    <message>
        <source>About %1 bits a byte</source>
        <translation>Körülbelül %1 bit bájtonként</translation>
    </message>
    <message>
        <source>Past the last value</source>
        <translation>Az utolsó értéken túl</translation>
    </message>
    <message>
        <source>Values %1 to %2 of the first %3</source>
        <translation>érték: %1–%2 / az első %3</translation>
    </message>
    <message>
        <source>Values %1 to %2 of %3</source>
        <translation>érték: %1–%2 / %3</translation>
    </message>
    <message>
        <source>Value %1</source>
        <translation>Érték: %1</translation>
    </message>
    <message>
        <source>Mean %1</source>
        <translation>Átlag: %1</translation>
    </message>
    <message>
        <source>1 address of the list</source>
        <translation>A lista 1 címe</translation>
    </message>
    <message>
        <source>%1 addresses of the list</source>
        <translation>A lista %1 címe</translation>
    </message>
    <message>
        <source>Addresses %1</source>
        <translation>Címek: %1</translation>
    </message>
</context>
<context>
    <name>ReplaceFile</name>
    <message>
        <source>it is a folder</source>
        <translation>ez egy mappa</translation>
    </message>
    <message>
        <source>it is a pipe, not a regular file</source>
        <translation>ez egy csővezeték, nem közönséges fájl</translation>
    </message>
    <message>
        <source>it is a socket, not a regular file</source>
        <translation>ez egy foglalat, nem közönséges fájl</translation>
    </message>
    <message>
        <source>it is a device, not a regular file</source>
        <translation>ez egy eszköz, nem közönséges fájl</translation>
    </message>
</context>
<context>
    <name>THilbert</name>
    <message>
        <source>Drawing area</source>
        <translation>Rajzterület</translation>
    </message>
    <message>
        <source>&amp;Copy picture</source>
        <translation>Kép má&amp;solása</translation>
    </message>
    <message>
        <source>&amp;Save picture…</source>
        <translation>Kép &amp;mentése…</translation>
    </message>
    <message>
        <source>&amp;About Hilbert</source>
        <translation>&amp;A Hilbert névjegye</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Kilépés</translation>
    </message>
    <message>
        <source>Nothing drawn: %1</source>
        <translation>Nincs rajz: %1</translation>
    </message>
    <message>
        <source>Hilbert curve of order %1: %2 segments of %3 %4</source>
        <translation>%1. rendű Hilbert-görbe: %2 szakasz, egyenként %3 %4</translation>
    </message>
    <message>
        <source>pixel</source>
        <translation>képpont</translation>
    </message>
    <message>
        <source>pixels</source>
        <translation>képpont</translation>
    </message>
    <message>
        <source>Nothing drawn: order %1 draws no curve</source>
        <translation>Nincs rajz: a %1 rend nem ad görbét</translation>
    </message>
    <message>
        <source>Save picture</source>
        <translation>Kép mentése</translation>
    </message>
    <message>
        <source>About Hilbert</source>
        <translation>A Hilbert névjegye</translation>
    </message>
    <message>
        <source>Hilbert %1

Draws a Hilbert curve of a chosen order, exact to the pixel.

Copyright %2 %3. Free software under the %4 licence.</source>
        <translation>Hilbert %1

Adott rendű Hilbert-görbét rajzol, képpontra pontosan.

Copyright %2 %3. Szabad szoftver, %4 licenc alatt.</translation>
    </message>
    <message>
        <source>Nothing drawn yet</source>
        <translation>Még nincs rajz</translation>
    </message>
    <message>
        <source>&amp;Play</source>
        <translation>&amp;Lejátszás</translation>
    </message>
    <message>
        <source>Stop the play</source>
        <translation>A lejátszás leállítása</translation>
    </message>
    <message>
        <source>Playing the Hilbert curve of order %1</source>
        <translation>%1. rendű Hilbert-görbe lejátszása</translation>
    </message>
    <message>
        <source>Play stopped: %1 of the %2 segments of the Hilbert curve of order %3 drawn</source>
        <translation>A lejátszás leállt: a %3. rendű Hilbert-görbe %2 szakaszából %1 kirajzolva</translation>
    </message>
    <message>
        <source>Colour a&amp;long the curve</source>
        <translation>Színe&amp;zés a görbe mentén</translation>
    </message>
    <message>
        <source>%1, coloured along the curve</source>
        <translation>%1, a görbe mentén színezve</translation>
    </message>
    <message>
        <source>&amp;Map a file…</source>
        <translation>Fájl &amp;térképe…</translation>
    </message>
    <message>
        <source>%1-map.png</source>
        <translation>%1-terkep.png</translation>
    </message>
    <message>
        <source>Any file, byte by byte (*)</source>
        <translation>Bármely fájl, bájtonként (*)</translation>
    </message>
    <message>
        <source>Any file, by the entropy of its bytes (*)</source>
        <translation>Bármely fájl, bájtjainak entrópiája szerint (*)</translation>
    </message>
    <message>
        <source>IPv4 addresses and blocks, one a line (*)</source>
        <translation>IPv4-címek és -blokkok, soronként egy (*)</translation>
    </message>
    <message>
        <source>Numbers, one a line (*)</source>
        <translation>Számok, soronként egy (*)</translation>
    </message>
    <message>
        <source>Map a file</source>
        <translation>Fájl térképe</translation>
    </message>
    <message>
        <source>The drawing area is too small for a map of %1 and its legend; a larger window holds it</source>
        <translation>A rajzterület túl kicsi %1 térképéhez és jelmagyarázatához; egy nagyobb ablakban elfér</translation>
    </message>
    <message>
        <source>Reading %1…</source>
        <translation>%1 olvasása…</translation>
    </message>
    <message>
        <source>Map of %1: %2</source>
        <translation>%1 térképe: %2</translation>
    </message>
    <message>
        <source>&amp;Go to…</source>
        <translation>&amp;Ugrás…</translation>
    </message>
    <message>
        <source>Nothing to go to: draw the curve or map a file first</source>
        <translation>Nincs hová ugrani: előbb rajzolja meg a görbét, vagy készítsen térképet egy fájlról</translation>
    </message>
    <message>
        <source>Point (0 to %1):</source>
        <translation>Pont (0 és %1 között):</translation>
    </message>
    <message>
        <source>IPv4 address:</source>
        <translation>IPv4-cím:</translation>
    </message>
    <message>
        <source>Value (0 to %1):</source>
        <translation>Érték (0 és %1 között):</translation>
    </message>
    <message>
        <source>Byte (0 to %1):</source>
        <translation>Bájt (0 és %1 között):</translation>
    </message>
    <message>
        <source>Go to</source>
        <translation>Ugrás</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a point of the curve, from 0 to %2</source>
        <translation>A(z) &apos;%1&apos; nem a görbe pontja (0 és %2 között)</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not an IPv4 address</source>
        <translation>A(z) &apos;%1&apos; nem IPv4-cím</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a value of the list, from 0 to %2</source>
        <translation>A(z) &apos;%1&apos; nem a lista értéke (0 és %2 között)</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a byte of the file, from 0 to %2</source>
        <translation>A(z) &apos;%1&apos; nem a fájl bájtja (0 és %2 között)</translation>
    </message>
    <message>
        <source>%1 so far</source>
        <translation>eddig %1</translation>
    </message>
    <message>
        <source>Start of the curve</source>
        <translation>A görbe eleje</translation>
    </message>
    <message>
        <source>End of the curve</source>
        <translation>A görbe vége</translation>
    </message>
    <message>
        <source>As the &amp;kind of map has it</source>
        <translation>A térkép &amp;fajtája szerint</translation>
    </message>
    <message>
        <source>As the &amp;window draws the curve</source>
        <translation>Ahogy az &amp;ablak rajzolja a görbét</translation>
    </message>
    <message>
        <source>&amp;Classic, as the address-space maps</source>
        <translation>&amp;Klasszikus, mint a címtér-térképek</translation>
    </message>
    <message>
        <source>&amp;Transposed classic</source>
        <translation>&amp;Transzponált klasszikus</translation>
    </message>
    <message>
        <source>&amp;Z-order</source>
        <translation>&amp;Z-sorrend</translation>
    </message>
    <message>
        <source>Map &amp;layout</source>
        <translation>Térkép &amp;elrendezése</translation>
    </message>
    <message>
        <source>Map &amp;regions</source>
        <translation>Té&amp;rkép tartományai</translation>
    </message>
    <message>
        <source>&amp;Labels from a file…</source>
        <translation>&amp;Címkék fájlból…</translation>
    </message>
    <message>
        <source>Label an ELF file&apos;s &amp;sections</source>
        <translation>Az ELF-fájl &amp;szakaszainak címkézése</translation>
    </message>
    <message>
        <source>S&amp;hades from a file…</source>
        <translation>Á&amp;rnyalatok fájlból…</translation>
    </message>
    <message>
        <source>&amp;No labels or shades</source>
        <translation>&amp;Nincs címke és árnyalat</translation>
    </message>
    <message>
        <source>Labels for maps</source>
        <translation>Címkék a térképekhez</translation>
    </message>
    <message>
        <source>Shades for maps</source>
        <translation>Árnyalatok a térképekhez</translation>
    </message>
    <message>
        <source>Regions and labels, one a line (*)</source>
        <translation>Tartományok és címkék, soronként egy (*)</translation>
    </message>
    <message>
        <source>Regions and colours, one a line (*)</source>
        <translation>Tartományok és színek, soronként egy (*)</translation>
    </message>
    <message>
        <source>In %1</source>
        <translation>Itt: %1</translation>
    </message>
</context>
</TS>
