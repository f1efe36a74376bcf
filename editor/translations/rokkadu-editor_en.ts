<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="cs_CZ">
<context>
    <name>rk::CaveChecks</name>
    <message>
        <location filename="../CaveChecks.cpp" line="154"/>
        <source>Prázdno</source>
        <translation>Empty</translation>
    </message>
    <message>
        <location filename="../CaveChecks.cpp" line="156"/>
        <source>Hlína</source>
        <translation>Dirt</translation>
    </message>
    <message>
        <location filename="../CaveChecks.cpp" line="158"/>
        <source>Ocelová stěna</source>
        <translation>Steel wall</translation>
    </message>
    <message>
        <location filename="../CaveChecks.cpp" line="160"/>
        <source>Zeď</source>
        <translation>Wall</translation>
    </message>
    <message>
        <location filename="../CaveChecks.cpp" line="162"/>
        <source>Východ</source>
        <translation>Exit</translation>
    </message>
    <message>
        <location filename="../CaveChecks.cpp" line="164"/>
        <source>Balvan</source>
        <translation>Boulder</translation>
    </message>
    <message>
        <location filename="../CaveChecks.cpp" line="166"/>
        <source>Drahokam</source>
        <translation>Gem</translation>
    </message>
    <message>
        <location filename="../CaveChecks.cpp" line="168"/>
        <source>Bomba</source>
        <translation>Bomb</translation>
    </message>
    <message>
        <location filename="../CaveChecks.cpp" line="170"/>
        <source>Horník</source>
        <translation>Miner</translation>
    </message>
    <message>
        <location filename="../CaveChecks.cpp" line="172"/>
        <source>Příšera</source>
        <translation>Monster</translation>
    </message>
    <message>
        <location filename="../CaveChecks.cpp" line="174"/>
        <source>neplatný kód %1</source>
        <translation>invalid code %1</translation>
    </message>
    <message>
        <location filename="../CaveChecks.cpp" line="180"/>
        <source> (sloupec %1, řádek %2)</source>
        <translation> (column %1, row %2)</translation>
    </message>
    <message>
        <location filename="../CaveChecks.cpp" line="186"/>
        <source>Velikost %1 × %2: hra bere jen 4 × 4 až 40 × 30.</source>
        <translation>Size %1 × %2: the game takes only 4 × 4 to 40 × 30.</translation>
    </message>
    <message>
        <location filename="../CaveChecks.cpp" line="191"/>
        <source>Neplatný kód %1%2; takových buněk: %3.</source>
        <translation>Invalid code %1%2; cells like this: %3.</translation>
    </message>
    <message>
        <location filename="../CaveChecks.cpp" line="196"/>
        <source>Horníků je %1, musí být právě jeden.</source>
        <translation>There are %1 miners; there must be exactly one.</translation>
    </message>
    <message>
        <location filename="../CaveChecks.cpp" line="199"/>
        <source>Východů je %1, musí být právě jeden.</source>
        <translation>There are %1 exits; there must be exactly one.</translation>
    </message>
    <message>
        <location filename="../CaveChecks.cpp" line="202"/>
        <source>Soubor má za poslední buňkou ještě %1 bajtů; uložení je vynechá.</source>
        <translation>The file has %1 more bytes after the last cell; saving leaves them out.</translation>
    </message>
    <message>
        <location filename="../CaveChecks.cpp" line="207"/>
        <source>Okraj není celý z ocelové stěny%1.</source>
        <translation>The border is not all steel wall%1.</translation>
    </message>
    <message>
        <location filename="../CaveChecks.cpp" line="210"/>
        <source>V jeskyni není žádný drahokam: východ je otevřený hned.</source>
        <translation>The cave holds no gem: the exit is open from the start.</translation>
    </message>
    <message>
        <location filename="../CaveChecks.cpp" line="214"/>
        <source>Na začátku se něco hýbe%1.</source>
        <translation>Something moves at the start%1.</translation>
    </message>
    <message>
        <location filename="../CaveChecks.cpp" line="215"/>
        <source>Na začátku se hýbe: %1%2.</source>
        <translation>Something moves at the start: %1%2.</translation>
    </message>
    <message>
        <location filename="../CaveChecks.cpp" line="219"/>
        <source>Když horník stojí, zahyne v %1. kroku.</source>
        <translation>A miner who stands still is killed in step %1.</translation>
    </message>
    <message>
        <location filename="../CaveChecks.cpp" line="222"/>
        <source>Jeskyně je příliš plná, nelze ji hrát: v %1. kroku řešení je pohyblivých věcí víc, než hra unese.</source>
        <translation>The cave is too full to play: at step %1 of the solution more things move in it than the game can hold.</translation>
    </message>
    <message>
        <location filename="../CaveChecks.cpp" line="226"/>
        <source>Jeskyně je příliš plná, nelze ji hrát: když horník stojí, je v %1. kroku pohyblivých věcí víc, než hra unese.</source>
        <translation>The cave is too full to play: with the miner standing still, at step %1 more things move in it than the game can hold.</translation>
    </message>
    <message>
        <location filename="../CaveChecks.cpp" line="232"/>
        <source>Předmětů uvnitř je %1, hra jich pojme nejvýš %2.</source>
        <translation>There are %1 objects inside; the game holds at most %2.</translation>
    </message>
</context>
<context>
    <name>rk::CaveFiles</name>
    <message>
        <location filename="../CaveFiles.cpp" line="170"/>
        <source>na disku není místo</source>
        <translation>no space left on the disk</translation>
    </message>
    <message>
        <location filename="../CaveFiles.cpp" line="172"/>
        <source>vyčerpaná kvóta disku</source>
        <translation>disk quota exceeded</translation>
    </message>
    <message>
        <location filename="../CaveFiles.cpp" line="175"/>
        <source>chybí oprávnění</source>
        <translation>permission denied</translation>
    </message>
    <message>
        <location filename="../CaveFiles.cpp" line="177"/>
        <source>systém souborů je jen pro čtení</source>
        <translation>the file system is read-only</translation>
    </message>
    <message>
        <location filename="../CaveFiles.cpp" line="179"/>
        <source>soubor nebo adresář neexistuje</source>
        <translation>no such file or directory</translation>
    </message>
    <message>
        <location filename="../CaveFiles.cpp" line="181"/>
        <source>příliš mnoho odkazů (smyčka odkazů)</source>
        <translation>too many links (a link loop)</translation>
    </message>
    <message>
        <location filename="../CaveFiles.cpp" line="183"/>
        <source>je to adresář</source>
        <translation>it is a directory</translation>
    </message>
    <message>
        <location filename="../CaveFiles.cpp" line="185"/>
        <source>část cesty není adresář</source>
        <translation>a part of the path is not a directory</translation>
    </message>
    <message>
        <location filename="../CaveFiles.cpp" line="187"/>
        <source>příliš dlouhé jméno</source>
        <translation>the name is too long</translation>
    </message>
    <message>
        <location filename="../CaveFiles.cpp" line="189"/>
        <source>chyba vstupu/výstupu</source>
        <translation>input/output error</translation>
    </message>
    <message>
        <location filename="../CaveFiles.cpp" line="191"/>
        <source>soubor je příliš velký</source>
        <translation>the file is too large</translation>
    </message>
    <message>
        <location filename="../CaveFiles.cpp" line="220"/>
        <source>text mimo oddíly „cave:“ a „solution:“</source>
        <translation>text outside the “cave:” and “solution:” sections</translation>
    </message>
    <message>
        <location filename="../CaveFiles.cpp" line="229"/>
        <source>chybí jeskyně (oddíl „cave:“)</source>
        <translation>no cave (the “cave:” section)</translation>
    </message>
    <message>
        <location filename="../CaveFiles.cpp" line="240"/>
        <source>řádek jeskyně má %1 znaků, jiný počet než první řádek</source>
        <translation>a cave row of %1 characters, not as long as the first row</translation>
    </message>
    <message>
        <location filename="../CaveFiles.cpp" line="245"/>
        <source>jeskyně je větší než 40 × 30</source>
        <translation>the cave is larger than 40 × 30</translation>
    </message>
    <message>
        <location filename="../CaveFiles.cpp" line="248"/>
        <source>neznámý znak jeskyně „%1“</source>
        <translation>unknown cave character “%1”</translation>
    </message>
    <message>
        <location filename="../CaveFiles.cpp" line="251"/>
        <source>neznámý znak kroku „%1“</source>
        <translation>unknown step character “%1”</translation>
    </message>
    <message>
        <location filename="../CaveFiles.cpp" line="236"/>
        <source>řádek %1: %2</source>
        <translation>line %1: %2</translation>
    </message>
    <message>
        <location filename="../CaveFiles.cpp" line="211"/>
        <source>neznámý oddíl „%1“</source>
        <translation>unknown section “%1”</translation>
    </message>
    <message>
        <location filename="../CaveFiles.cpp" line="214"/>
        <source>za záhlavím „%1:“ smí být jen konec řádku</source>
        <translation>nothing may follow “%1:” on its line</translation>
    </message>
    <message>
        <location filename="../CaveFiles.cpp" line="223"/>
        <source>značka „%1:“ bez textu</source>
        <translation>the marker “%1:” without text</translation>
    </message>
    <message>
        <location filename="../CaveFiles.cpp" line="226"/>
        <source>značka „%1:“ podruhé</source>
        <translation>the marker “%1:” a second time</translation>
    </message>
    <message>
        <location filename="../CaveFiles.cpp" line="232"/>
        <source>chybí řešení (oddíl „solution:“)</source>
        <translation>no solution (the “solution:” section)</translation>
    </message>
    <message>
        <source>značka „needs:“: %1</source>
        <translation>marker “needs:”: %1</translation>
    </message>
    <message>
        <location filename="../CaveFiles.cpp" line="253"/>
        <source>%1. řádek jeskyně: %2</source>
        <translation>cave row %1: %2</translation>
    </message>
    <message>
        <location filename="../CaveFiles.cpp" line="289"/>
        <source>není to obyčejný soubor, ale adresář, roura nebo zařízení</source>
        <translation>it is not a regular file but a directory, a pipe or a device</translation>
    </message>
    <message>
        <location filename="../CaveFiles.cpp" line="298"/>
        <source>chybí oprávnění, nebo je jen pro čtení</source>
        <translation>permission denied, or it is read-only</translation>
    </message>
    <message>
        <location filename="../CaveFiles.cpp" line="302"/>
        <source>je příliš velký na jeskyni</source>
        <translation>it is too large for a cave</translation>
    </message>
    <message>
        <location filename="../CaveFiles.cpp" line="310"/>
        <source>chyba systému</source>
        <translation>a system error</translation>
    </message>
    <message>
        <location filename="../CaveFiles.cpp" line="314"/>
        <source>Soubor %1 nelze uložit: %2. Původní soubor zůstal beze změny.</source>
        <translation>Cannot save %1: %2. The old file is unchanged.</translation>
    </message>
    <message>
        <location filename="../CaveFiles.cpp" line="318"/>
        <source>Soubor %1 nelze otevřít: %2.</source>
        <translation>Cannot open the file %1: %2.</translation>
    </message>
    <message>
        <location filename="../CaveFiles.cpp" line="265"/>
        <source>Soubor %1 není soubor levelu: chybí velikost nebo buňky.</source>
        <translation>The file %1 is not a level file: its size or cells are missing.</translation>
    </message>
    <message>
        <location filename="../CaveFiles.cpp" line="269"/>
        <source>Soubor %1 není zdroj levelu: %2.</source>
        <translation>The file %1 is not a level source: %2.</translation>
    </message>
    <message>
        <location filename="../CaveFiles.cpp" line="272"/>
        <source>Jeskyně má neplatná pole, která zdroj levelu nedokáže zapsat. Nahraďte je nejdřív jiným druhem.</source>
        <translation>The cave has invalid cells that a level source cannot hold. Replace them with another kind first.</translation>
    </message>
    <message>
        <location filename="../CaveFiles.cpp" line="276"/>
        <source>Hra by tuto jeskyni odmítla, soubor levelu proto nelze uložit. Opravte chyby v kontrolách, nebo ji uložte jako zdroj (.txt).</source>
        <translation>The game would refuse this cave, so it cannot be saved as a level file. Fix the errors in the checks, or save it as a source (.txt).</translation>
    </message>
</context>
<context>
    <name>rk::EditorWindow</name>
    <message>
        <location filename="../DialogButtons.h" line="17"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="488"/>
        <location filename="../DialogButtons.h" line="19"/>
        <source>Zrušit</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="69"/>
        <location filename="../EditorWindow.cpp" line="78"/>
        <location filename="../EditorWindow.cpp" line="484"/>
        <location filename="../main.cpp" line="35"/>
        <source>Editor jeskyní</source>
        <translation>Cave Editor</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="71"/>
        <source>Ano</source>
        <translation>Yes</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="72"/>
        <source>Ne</source>
        <translation>No</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="108"/>
        <source>Kreslení: %1</source>
        <translation>Painting: %1</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="138"/>
        <source>Kontroly</source>
        <translation>Checks</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="165"/>
        <source>&amp;Soubor</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="166"/>
        <source>&amp;Nová jeskyně…</source>
        <translation>&amp;New Cave…</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="167"/>
        <source>&amp;Otevřít…</source>
        <translation>&amp;Open…</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="168"/>
        <source>Nedávné soubory</source>
        <translation>Recent Files</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="169"/>
        <source>&amp;Uložit</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="170"/>
        <source>Uložit &amp;jako…</source>
        <translation>Save &amp;As…</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="172"/>
        <source>Uložit jako level NN do mé hry…</source>
        <translation>Save as Level NN in My Game…</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="174"/>
        <source>&amp;Konec</source>
        <translation>&amp;Quit</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="177"/>
        <source>Úpr&amp;avy</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="178"/>
        <source>&amp;Zpět</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="180"/>
        <source>Z&amp;novu</source>
        <translation>&amp;Redo</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="185"/>
        <source>&amp;Velikost jeskyně…</source>
        <translation>Cave &amp;Size…</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="188"/>
        <source>&amp;Zobrazení</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="189"/>
        <source>Přiblížit</source>
        <translation>Zoom In</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="190"/>
        <source>Oddálit</source>
        <translation>Zoom Out</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="191"/>
        <source>Celá jeskyně v okně</source>
        <translation>Whole Cave in the Window</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="194"/>
        <source>&amp;Hra</source>
        <translation>&amp;Game</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="195"/>
        <source>&amp;Hrát</source>
        <translation>&amp;Play</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="196"/>
        <source>Přehrát ř&amp;ešení</source>
        <translation>Replay the &amp;Solution</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="198"/>
        <source>&amp;Vyřešit</source>
        <translation>S&amp;olve</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="200"/>
        <source>Nástroje</source>
        <translation>Tools</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="203"/>
        <source>Štětec</source>
        <translation>Brush</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="205"/>
        <source>Obdélník</source>
        <translation>Rectangle</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="212"/>
        <source>Štětec: kreslí tažením myši (P)</source>
        <translation>Brush: paints as you drag the mouse (P)</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="213"/>
        <source>Obdélník: vyplní obdélník tažením myši, také Shift s tažením (R)</source>
        <translation>Rectangle: fills the rectangle you drag, also Shift with a drag (R)</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="217"/>
        <source>Hrát</source>
        <translation>Play</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="218"/>
        <source>Vyřešit</source>
        <translation>Solve</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="220"/>
        <source>Paleta</source>
        <translation>Palette</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="234"/>
        <source>%1 — klávesa %2; Ctrl s kliknutím vezme druh z jeskyně</source>
        <translation>%1 — key %2; Ctrl with a click takes the kind from the cave</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="265"/>
        <source>Bez chyb a varování.</source>
        <translation>No errors or warnings.</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="270"/>
        <source>%1 × %2</source>
        <translation>%1 × %2</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="271"/>
        <source>drahokamy %1, balvany %2, bomby %3, příšery %4</source>
        <translation>gems %1, boulders %2, bombs %3, monsters %4</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="278"/>
        <source>bez řešení</source>
        <translation>no solution</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="280"/>
        <source>řešení nevyhrává</source>
        <translation>the solution does not win</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="282"/>
        <source>ověřeno</source>
        <translation>proven</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="284"/>
        <source>řešení vyhrává (neuloženo)</source>
        <translation>the solution wins (not saved)</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="305"/>
        <source>sloupec %1, řádek %2: %3</source>
        <translation>column %1, row %2: %3</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="309"/>
        <source>bez názvu</source>
        <translation>untitled</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="310"/>
        <source>%1[*] – Editor jeskyní Rokkadu</source>
        <translation>%1[*] – Rokkadu Cave Editor</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="345"/>
        <source>Obdélník: %1</source>
        <translation>Rectangle: %1</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="351"/>
        <source>Velikost %1 × %2</source>
        <translation>Size %1 × %2</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="377"/>
        <source>Řešení</source>
        <translation>Solution</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="386"/>
        <source>Název a poznámky</source>
        <translation>Title and Notes</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="421"/>
        <source>Hra by tento soubor odmítla; co je špatně, ukazují kontroly.</source>
        <translation>The game would refuse this file; the checks show what is wrong.</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="442"/>
        <source>Hra by tuto jeskyni odmítla; opravte nejdřív chyby v kontrolách.</source>
        <translation>The game would refuse this cave; fix the errors in the checks first.</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="447"/>
        <source>Ve vaší hře už je vlastní level %1 (%2). Nahradit ho?</source>
        <translation>Your game already has a level %1 of your own (%2). Replace it?</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="453"/>
        <source>Level nelze uložit: %1</source>
        <translation>Cannot save the level: %1</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="456"/>
        <source>Uloženo jako level %1 do vaší hry.</source>
        <translation>Saved as level %1 in your game.</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="485"/>
        <source>Jeskyně má neuložené změny. Uložit je?</source>
        <translation>The cave has unsaved changes. Save them?</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="486"/>
        <source>Uložit</source>
        <translation>Save</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="487"/>
        <source>Zahodit</source>
        <translation>Discard</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="517"/>
        <source>Otevřít jeskyni</source>
        <translation>Open a Cave</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="518"/>
        <source>Jeskyně (*.MAP *.map *.txt);;Soubory levelů (*.MAP *.map);;Zdroje levelů (*.txt);;Všechny soubory (*)</source>
        <translation>Caves (*.MAP *.map *.txt);;Level files (*.MAP *.map);;Level sources (*.txt);;All files (*)</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="531"/>
        <source>Uložit jeskyni</source>
        <translation>Save the Cave</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="532"/>
        <source>Zdroj levelu (*.txt);;Soubor levelu (*.MAP)</source>
        <translation>Level source (*.txt);;Level file (*.MAP)</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="560"/>
        <source>Název, poznámky a řešení</source>
        <translation>Title, Notes and Solution</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="648"/>
        <source>Jeskyně se od hledání změnila; nalezené řešení k ní nepatří.</source>
        <translation>The cave has changed since the search; the solution found does not belong to it.</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="186"/>
        <source>&amp;Název, poznámky a řešení…</source>
        <translation>&amp;Title, Notes and Solution…</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="579"/>
        <source>Tuto jeskyni nelze hrát: opravte nejdřív chyby v kontrolách.</source>
        <translation>This cave cannot be played: fix the errors in the checks first.</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="584"/>
        <source>Hra</source>
        <translation>Play</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="588"/>
        <source>Šipky: pohyb, Shift se šipkou: vzít bez kroku, Esc: vzdát.</source>
        <translation>Arrows: move, Shift with an arrow: take without stepping, Esc: give up.</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="593"/>
        <source>Hrát znovu</source>
        <translation>Play Again</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="594"/>
        <source>Zavřít</source>
        <translation>Close</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="617"/>
        <source>Vyhráno!</source>
        <translation>Won!</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="617"/>
        <source>Prohráno.</source>
        <translation>Lost.</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="624"/>
        <source>%1 Ponechat právě odehrané kroky (%2) jako řešení jeskyně?</source>
        <translation>%1 Keep the steps just played (%2) as the cave&apos;s solution?</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="640"/>
        <source>Tuto jeskyni nelze řešit: opravte nejdřív chyby v kontrolách.</source>
        <translation>This cave cannot be solved: fix the errors in the checks first.</translation>
    </message>
    <message>
        <location filename="../main.cpp" line="36"/>
        <source>Obrázky dlaždic hry (RKICONS.BMP) nelze načíst: chybí, nejsou obyčejný soubor, nebo jsou poškozené. Hra by je odmítla také; přeinstalujte ji.</source>
        <translation>The game&apos;s tile images (RKICONS.BMP) cannot be loaded: they are missing, not a regular file, or damaged. The game would refuse them too; reinstall it.</translation>
    </message>
</context>
<context>
    <name>rk::GameDirectory</name>
    <message>
        <location filename="../GameDirectory.cpp" line="61"/>
        <source>%1 není adresář</source>
        <translation>%1 is not a directory</translation>
    </message>
    <message>
        <location filename="../GameDirectory.cpp" line="65"/>
        <source>adresář %1 nelze vytvořit: %2</source>
        <translation>cannot create the directory %1: %2</translation>
    </message>
    <message>
        <location filename="../GameDirectory.cpp" line="74"/>
        <source>level %1 není mezi 1 a 99</source>
        <translation>level %1 is not between 1 and 99</translation>
    </message>
    <message>
        <location filename="../GameDirectory.cpp" line="78"/>
        <source>hra by tuto jeskyni odmítla</source>
        <translation>the game would refuse this cave</translation>
    </message>
    <message>
        <location filename="../GameDirectory.cpp" line="83"/>
        <source>chybí datový adresář: XDG_DATA_HOME ani HOME není absolutní cesta</source>
        <translation>no data directory: neither XDG_DATA_HOME nor HOME is an absolute path</translation>
    </message>
    <message>
        <location filename="../GameDirectory.cpp" line="90"/>
        <source>%1 je odkaz, ne vlastní adresář</source>
        <translation>%1 is a link, not a directory of its own</translation>
    </message>
    <message>
        <location filename="../GameDirectory.cpp" line="100"/>
        <source>adresář %1 nelze vytvořit</source>
        <translation>cannot create the directory %1</translation>
    </message>
    <message>
        <location filename="../GameDirectory.cpp" line="107"/>
        <source>%1 není soubor</source>
        <translation>%1 is not a file</translation>
    </message>
    <message>
        <location filename="../GameDirectory.cpp" line="113"/>
        <source>do %1 nelze zapisovat: %2</source>
        <translation>cannot write into %1: %2</translation>
    </message>
    <message>
        <location filename="../GameDirectory.cpp" line="121"/>
        <location filename="../GameDirectory.cpp" line="130"/>
        <source>%1 nelze zapsat: %2</source>
        <translation>cannot write %1: %2</translation>
    </message>
</context>
<context>
    <name>rk::GameLevelDialog</name>
    <message>
        <location filename="../GameLevelDialog.cpp" line="21"/>
        <location filename="../GameLevelDialog.cpp" line="25"/>
        <source>Nahradí level dodaný se hrou (ten zůstane nainstalovaný).</source>
        <translation>Takes the place of the level shipped with the game (which stays installed).</translation>
    </message>
    <message>
        <location filename="../GameLevelDialog.cpp" line="23"/>
        <source>Tento level ve hře zatím není.</source>
        <translation>The game has no such level yet.</translation>
    </message>
    <message>
        <location filename="../GameLevelDialog.cpp" line="27"/>
        <source>Nahradí odkaz na váš vlastní level %1 (ten soubor zůstane, jak je).</source>
        <translation>Replaces the link to your own level %1 (that file stays as it is).</translation>
    </message>
    <message>
        <location filename="../GameLevelDialog.cpp" line="31"/>
        <source>Nahradí váš vlastní level tohoto čísla.</source>
        <translation>Replaces your own level of this number.</translation>
    </message>
    <message>
        <location filename="../GameLevelDialog.cpp" line="33"/>
        <source>Pod tímto jménem je něco jiného než soubor.</source>
        <translation>Something other than a file has this name.</translation>
    </message>
    <message>
        <location filename="../GameLevelDialog.cpp" line="41"/>
        <source>Uložit jako level do mé hry</source>
        <translation>Save as a Level in My Game</translation>
    </message>
    <message>
        <location filename="../GameLevelDialog.cpp" line="52"/>
        <source>Číslo levelu:</source>
        <translation>Level number:</translation>
    </message>
    <message>
        <location filename="../GameLevelDialog.cpp" line="55"/>
        <source>Adresář hry:</source>
        <translation>Game directory:</translation>
    </message>
</context>
<context>
    <name>rk::PlayView</name>
    <message>
        <location filename="../PlayView.cpp" line="70"/>
        <source>Pokračovat</source>
        <translation>Resume</translation>
    </message>
    <message>
        <location filename="../PlayView.cpp" line="219"/>
        <source>Jeskyně je příliš plná, nelze ji hrát: pohyblivých věcí je v ní víc, než hra unese.</source>
        <translation>The cave is too full to play: more things move in it than the game can hold.</translation>
    </message>
</context>
<context>
    <name>rk::PropertiesDialog</name>
    <message>
        <location filename="../PropertiesDialog.cpp" line="27"/>
        <source>Název, poznámky a řešení</source>
        <translation>Title, Notes and Solution</translation>
    </message>
    <message>
        <location filename="../PropertiesDialog.cpp" line="34"/>
        <source>Kroky: L R U D chůze, l r u d vzít se Shiftem, . čekat, X vzdát.</source>
        <translation>Steps: L R U D walk, l r u d take with Shift, . wait, X give up.</translation>
    </message>
    <message>
        <location filename="../PropertiesDialog.cpp" line="35"/>
        <source>Název:</source>
        <translation>Title:</translation>
    </message>
    <message>
        <location filename="../PropertiesDialog.cpp" line="36"/>
        <source>Poznámky:</source>
        <translation>Notes:</translation>
    </message>
    <message>
        <location filename="../PropertiesDialog.cpp" line="37"/>
        <source>Řešení:</source>
        <translation>Solution:</translation>
    </message>
    <message>
        <location filename="../PropertiesDialog.cpp" line="43"/>
        <source>Řešení obsahuje něco jiného než kroky: znak „%1“ na %2. místě.</source>
        <translation>The solution holds something other than steps: the character “%1” at place %2.</translation>
    </message>
</context>
<context>
    <name>rk::ResizeDialog</name>
    <message>
        <location filename="../ResizeDialog.cpp" line="15"/>
        <source>Velikost jeskyně</source>
        <translation>Cave Size</translation>
    </message>
    <message>
        <location filename="../ResizeDialog.cpp" line="23"/>
        <source>Udržet okraj z ocelové stěny uzavřený</source>
        <translation>Keep the steel wall border closed</translation>
    </message>
    <message>
        <location filename="../ResizeDialog.cpp" line="25"/>
        <source>Šířka:</source>
        <translation>Width:</translation>
    </message>
    <message>
        <location filename="../ResizeDialog.cpp" line="26"/>
        <source>Výška:</source>
        <translation>Height:</translation>
    </message>
</context>
<context>
    <name>rk::SolvePanel</name>
    <message>
        <location filename="../SolvePanel.cpp" line="21"/>
        <source>žádná cesta s těmito kroky nevede k cíli</source>
        <translation>no way with these steps reaches the goal</translation>
    </message>
    <message>
        <location filename="../SolvePanel.cpp" line="23"/>
        <source>v mezích hledání se cesta nenašla</source>
        <translation>no way found within the search&apos;s limits</translation>
    </message>
    <message>
        <location filename="../SolvePanel.cpp" line="24"/>
        <source>hledání zrušeno</source>
        <translation>the search was cancelled</translation>
    </message>
    <message>
        <location filename="../SolvePanel.cpp" line="26"/>
        <source>nalezená cesta se při přehrání nepotvrdila</source>
        <translation>the way found did not replay</translation>
    </message>
    <message>
        <location filename="../SolvePanel.cpp" line="28"/>
        <source>řešení obsahuje neznámý krok „%1“</source>
        <translation>the solution holds an unknown step “%1”</translation>
    </message>
    <message>
        <location filename="../SolvePanel.cpp" line="31"/>
        <source>hra se zastavila: v jeskyni je příliš mnoho předmětů v pohybu</source>
        <translation>the game stopped: too many things move in the cave</translation>
    </message>
    <message>
        <location filename="../SolvePanel.cpp" line="32"/>
        <source>důvod neznámý</source>
        <translation>reason unknown</translation>
    </message>
    <message>
        <location filename="../SolvePanel.cpp" line="36"/>
        <source>Řešitel</source>
        <translation>Solver</translation>
    </message>
    <message>
        <location filename="../SolvePanel.cpp" line="48"/>
        <source>Zrušit</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../SolvePanel.cpp" line="49"/>
        <source>Přehrát</source>
        <translation>Replay</translation>
    </message>
    <message>
        <location filename="../SolvePanel.cpp" line="50"/>
        <source>Ponechat jako řešení</source>
        <translation>Keep as the Solution</translation>
    </message>
    <message>
        <location filename="../SolvePanel.cpp" line="86"/>
        <source>Hledám řešení…</source>
        <translation>Searching for a solution…</translation>
    </message>
    <message>
        <location filename="../SolvePanel.cpp" line="122"/>
        <source>Ruším hledání…</source>
        <translation>Cancelling the search…</translation>
    </message>
    <message>
        <location filename="../SolvePanel.cpp" line="127"/>
        <source>prohledávám</source>
        <translation>searching</translation>
    </message>
    <message>
        <location filename="../SolvePanel.cpp" line="128"/>
        <source>plánuji</source>
        <translation>planning</translation>
    </message>
    <message>
        <location filename="../SolvePanel.cpp" line="129"/>
        <source>zkracuji</source>
        <translation>shortening</translation>
    </message>
    <message>
        <location filename="../SolvePanel.cpp" line="131"/>
        <source>Hledám řešení: %1, stavů %2, hloubka %3.</source>
        <translation>Searching: %1, %2 states, depth %3.</translation>
    </message>
    <message>
        <location filename="../SolvePanel.cpp" line="149"/>
        <source>Hledání zrušeno; dosud nejlepší řešení: %1 kroků.</source>
        <translation>Search cancelled; the best solution so far: %1 steps.</translation>
    </message>
    <message>
        <location filename="../SolvePanel.cpp" line="151"/>
        <source>Hledání zrušeno.</source>
        <translation>Search cancelled.</translation>
    </message>
    <message>
        <location filename="../SolvePanel.cpp" line="153"/>
        <source>Nalezeno nejkratší řešení: %1 kroků.</source>
        <translation>Found the shortest solution: %1 steps.</translation>
    </message>
    <message>
        <location filename="../SolvePanel.cpp" line="154"/>
        <source>Nalezeno řešení: %1 kroků.</source>
        <translation>Found a solution: %1 steps.</translation>
    </message>
    <message>
        <location filename="../SolvePanel.cpp" line="158"/>
        <source>Řešení nenalezeno: %1.</source>
        <translation>No solution found: %1.</translation>
    </message>
</context>
</TS>
