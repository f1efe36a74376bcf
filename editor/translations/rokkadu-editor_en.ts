<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="cs_CZ">
<context>
    <name>rk::EditorWindow</name>
    <message>
        <location filename="../EditorWindow.cpp" line="71"/>
        <source>Prázdno</source>
        <translation>Empty</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="73"/>
        <source>Hlína</source>
        <translation>Dirt</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="75"/>
        <source>Ocelová stěna</source>
        <translation>Steel wall</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="77"/>
        <source>Zeď</source>
        <translation>Wall</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="79"/>
        <source>Východ</source>
        <translation>Exit</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="81"/>
        <source>Balvan</source>
        <translation>Boulder</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="83"/>
        <source>Drahokam</source>
        <translation>Gem</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="85"/>
        <source>Bomba</source>
        <translation>Bomb</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="87"/>
        <source>Horník</source>
        <translation>Miner</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="89"/>
        <source>Příšera</source>
        <translation>Monster</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="91"/>
        <source>neplatný kód %1</source>
        <translation>invalid code %1</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="98"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="100"/>
        <location filename="../EditorWindow.cpp" line="608"/>
        <source>Zrušit</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="116"/>
        <location filename="../EditorWindow.cpp" line="125"/>
        <location filename="../EditorWindow.cpp" line="604"/>
        <source>Editor jeskyní</source>
        <translation>Cave Editor</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="118"/>
        <source>Ano</source>
        <translation>Yes</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="119"/>
        <source>Ne</source>
        <translation>No</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="155"/>
        <source>Kreslení: %1</source>
        <translation>Painting: %1</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="185"/>
        <source>Kontroly</source>
        <translation>Checks</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="212"/>
        <source>&amp;Soubor</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="213"/>
        <source>&amp;Nová jeskyně…</source>
        <translation>&amp;New Cave…</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="214"/>
        <source>&amp;Otevřít…</source>
        <translation>&amp;Open…</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="215"/>
        <source>Nedávné soubory</source>
        <translation>Recent Files</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="216"/>
        <source>&amp;Uložit</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="217"/>
        <source>Uložit &amp;jako…</source>
        <translation>Save &amp;As…</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="219"/>
        <source>Uložit jako level NN do mé hry…</source>
        <translation>Save as Level NN in My Game…</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="221"/>
        <source>&amp;Konec</source>
        <translation>&amp;Quit</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="224"/>
        <source>Úpr&amp;avy</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="225"/>
        <source>&amp;Zpět</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="227"/>
        <source>Z&amp;novu</source>
        <translation>&amp;Redo</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="232"/>
        <source>&amp;Velikost jeskyně…</source>
        <translation>Cave &amp;Size…</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="235"/>
        <source>&amp;Zobrazení</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="236"/>
        <source>Přiblížit</source>
        <translation>Zoom In</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="237"/>
        <source>Oddálit</source>
        <translation>Zoom Out</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="239"/>
        <source>&amp;Hra</source>
        <translation>&amp;Game</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="240"/>
        <source>&amp;Hrát</source>
        <translation>&amp;Play</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="241"/>
        <source>Přehrát ř&amp;ešení</source>
        <translation>Replay the &amp;Solution</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="243"/>
        <source>&amp;Vyřešit</source>
        <translation>S&amp;olve</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="245"/>
        <source>Nástroje</source>
        <translation>Tools</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="248"/>
        <source>Štětec</source>
        <translation>Brush</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="250"/>
        <source>Obdélník</source>
        <translation>Rectangle</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="257"/>
        <source>Štětec: kreslí tažením myši (P)</source>
        <translation>Brush: paints as you drag the mouse (P)</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="258"/>
        <source>Obdélník: vyplní obdélník tažením myši, také Shift s tažením (R)</source>
        <translation>Rectangle: fills the rectangle you drag, also Shift with a drag (R)</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="262"/>
        <source>Hrát</source>
        <translation>Play</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="263"/>
        <source>Vyřešit</source>
        <translation>Solve</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="265"/>
        <source>Paleta</source>
        <translation>Palette</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="279"/>
        <source>%1 — klávesa %2; Ctrl s kliknutím vezme druh z jeskyně</source>
        <translation>%1 — key %2; Ctrl with a click takes the kind from the cave</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="300"/>
        <source> (sloupec %1, řádek %2)</source>
        <translation> (column %1, row %2)</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="303"/>
        <source>Velikost %1 × %2: hra bere jen 4 × 4 až 40 × 30.</source>
        <translation>Size %1 × %2: the game takes only 4 × 4 to 40 × 30.</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="307"/>
        <source>Neplatný kód %1%2; takových buněk: %3.</source>
        <translation>Invalid code %1%2; cells like this: %3.</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="309"/>
        <source>Horníků je %1, musí být právě jeden.</source>
        <translation>There are %1 miners; there must be exactly one.</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="311"/>
        <source>Východů je %1, musí být právě jeden.</source>
        <translation>There are %1 exits; there must be exactly one.</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="313"/>
        <source>Soubor má za poslední buňkou ještě %1 bajtů; uložení je vynechá.</source>
        <translation>The file has %1 more bytes after the last cell; saving leaves them out.</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="316"/>
        <source>Okraj není celý z ocelové stěny%1.</source>
        <translation>The border is not all steel wall%1.</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="318"/>
        <source>V jeskyni není žádný drahokam: východ je otevřený hned.</source>
        <translation>The cave holds no gem: the exit is open from the start.</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="320"/>
        <source>Na začátku se něco hýbe%1.</source>
        <translation>Something moves at the start%1.</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="322"/>
        <source>Když horník stojí, zahyne v %1. kroku.</source>
        <translation>A miner who stands still is killed in step %1.</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="324"/>
        <source>Předmětů uvnitř je %1, hra jich pojme nejvýš %2.</source>
        <translation>There are %1 objects inside; the game holds at most %2.</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="345"/>
        <source>Bez chyb a varování.</source>
        <translation>No errors or warnings.</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="350"/>
        <source>%1 × %2</source>
        <translation>%1 × %2</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="351"/>
        <source>drahokamy %1, balvany %2, bomby %3, příšery %4</source>
        <translation>gems %1, boulders %2, bombs %3, monsters %4</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="358"/>
        <source>bez řešení</source>
        <translation>no solution</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="360"/>
        <source>řešení nevyhrává</source>
        <translation>the solution does not win</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="362"/>
        <source>ověřeno</source>
        <translation>proven</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="364"/>
        <source>řešení vyhrává (neuloženo)</source>
        <translation>the solution wins (not saved)</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="385"/>
        <source>sloupec %1, řádek %2: %3</source>
        <translation>column %1, row %2: %3</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="389"/>
        <source>bez názvu</source>
        <translation>untitled</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="390"/>
        <source>%1[*] – Editor jeskyní Rokkadu</source>
        <translation>%1[*] – Rokkadu Cave Editor</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="425"/>
        <source>Obdélník: %1</source>
        <translation>Rectangle: %1</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="431"/>
        <source>Velikost %1 × %2</source>
        <translation>Size %1 × %2</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="457"/>
        <source>Řešení</source>
        <translation>Solution</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="466"/>
        <source>Název a poznámky</source>
        <translation>Title and Notes</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="489"/>
        <source>Soubor %1 nelze otevřít: %2</source>
        <translation>Cannot open %1: %2</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="497"/>
        <source>Soubor %1 není zdroj levelu: %2</source>
        <translation>%1 is not a level source: %2</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="505"/>
        <source>Soubor %1 nelze otevřít.</source>
        <translation>Cannot open %1.</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="508"/>
        <source>Soubor %1 není soubor levelu: chybí velikost nebo buňky.</source>
        <translation>%1 is not a level file: the size or cells are missing.</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="522"/>
        <source>Hra by tento soubor odmítla; co je špatně, ukazují kontroly.</source>
        <translation>The game would refuse this file; the checks show what is wrong.</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="531"/>
        <source>Jeskyně má neplatná pole, která zdroj levelu nedokáže zapsat. Nahraďte je nejdřív jiným druhem.</source>
        <translation>The cave has invalid cells that a level source cannot hold. Replace them with another kind first.</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="539"/>
        <source>Hra by tuto jeskyni odmítla, soubor levelu proto nelze uložit. Opravte chyby v kontrolách, nebo ji uložte jako zdroj (.txt).</source>
        <translation>The game would refuse this cave, so it cannot be saved as a level file. Fix the errors in the checks, or save it as a source (.txt).</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="549"/>
        <source>Soubor %1 nelze uložit: %2</source>
        <translation>Cannot save %1: %2</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="563"/>
        <source>Hra by tuto jeskyni odmítla; opravte nejdřív chyby v kontrolách.</source>
        <translation>The game would refuse this cave; fix the errors in the checks first.</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="567"/>
        <source>Ve vaší hře už je vlastní level %1 (%2). Nahradit ho?</source>
        <translation>Your game already has a level %1 of your own (%2). Replace it?</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="573"/>
        <source>Level nelze uložit: %1</source>
        <translation>Cannot save the level: %1</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="576"/>
        <source>Uloženo jako level %1 do vaší hry.</source>
        <translation>Saved as level %1 in your game.</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="605"/>
        <source>Jeskyně má neuložené změny. Uložit je?</source>
        <translation>The cave has unsaved changes. Save them?</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="606"/>
        <source>Uložit</source>
        <translation>Save</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="607"/>
        <source>Zahodit</source>
        <translation>Discard</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="637"/>
        <source>Otevřít jeskyni</source>
        <translation>Open a Cave</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="638"/>
        <source>Jeskyně (*.MAP *.map *.txt);;Soubory levelů (*.MAP *.map);;Zdroje levelů (*.txt);;Všechny soubory (*)</source>
        <translation>Caves (*.MAP *.map *.txt);;Level files (*.MAP *.map);;Level sources (*.txt);;All files (*)</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="651"/>
        <source>Uložit jeskyni</source>
        <translation>Save the Cave</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="652"/>
        <source>Zdroj levelu (*.txt);;Soubor levelu (*.MAP)</source>
        <translation>Level source (*.txt);;Level file (*.MAP)</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="663"/>
        <source>Uložit jako level do mé hry</source>
        <translation>Save as a Level in My Game</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="675"/>
        <source>Tento level ve hře zatím není.</source>
        <translation>The game has no such level yet.</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="727"/>
        <location filename="../EditorWindow.cpp" line="759"/>
        <source>Název, poznámky a řešení</source>
        <translation>Title, Notes and Solution</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="733"/>
        <source>Kroky: L R U D chůze, l r u d vzít se Shiftem, . čekat, X vzdát.</source>
        <translation>Steps: L R U D walk, l r u d take with Shift, . wait, X give up.</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="736"/>
        <source>Řešení:</source>
        <translation>Solution:</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="745"/>
        <source>Řešení obsahuje něco jiného než kroky: %1</source>
        <translation>The solution holds something other than steps: %1</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="835"/>
        <source>Jeskyně se od hledání změnila; nalezené řešení k ní nepatří.</source>
        <translation>The cave has changed since the search; the solution found does not belong to it.</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="674"/>
        <location filename="../EditorWindow.cpp" line="678"/>
        <source>Nahradí level dodaný se hrou (ten zůstane nainstalovaný).</source>
        <translation>Takes the place of the level shipped with the game (which stays installed).</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="233"/>
        <source>&amp;Název, poznámky a řešení…</source>
        <translation>&amp;Title, Notes and Solution…</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="681"/>
        <source>Nahradí váš vlastní level tohoto čísla.</source>
        <translation>Replaces your own level of this number.</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="684"/>
        <source>Pod tímto jménem je něco jiného než soubor.</source>
        <translation>Something other than a file has this name.</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="690"/>
        <source>Číslo levelu:</source>
        <translation>Level number:</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="691"/>
        <source>Adresář hry:</source>
        <translation>Game directory:</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="703"/>
        <source>Velikost jeskyně</source>
        <translation>Cave Size</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="711"/>
        <source>Udržet okraj z ocelové stěny uzavřený</source>
        <translation>Keep the steel wall border closed</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="713"/>
        <source>Šířka:</source>
        <translation>Width:</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="714"/>
        <source>Výška:</source>
        <translation>Height:</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="734"/>
        <source>Název:</source>
        <translation>Title:</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="735"/>
        <source>Poznámky:</source>
        <translation>Notes:</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="771"/>
        <source>Tuto jeskyni nelze hrát: opravte nejdřív chyby v kontrolách.</source>
        <translation>This cave cannot be played: fix the errors in the checks first.</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="776"/>
        <source>Hra</source>
        <translation>Play</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="781"/>
        <source>Šipky: pohyb, Shift se šipkou: vzít bez kroku, Esc: vzdát.</source>
        <translation>Arrows: move, Shift with an arrow: take without stepping, Esc: give up.</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="783"/>
        <source>Hrát znovu</source>
        <translation>Play Again</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="784"/>
        <source>Zavřít</source>
        <translation>Close</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="806"/>
        <source>Vyhráno!</source>
        <translation>Won!</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="806"/>
        <source>Prohráno.</source>
        <translation>Lost.</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="811"/>
        <source>%1 Ponechat právě odehrané kroky (%2) jako řešení jeskyně?</source>
        <translation>%1 Keep the steps just played (%2) as the cave&apos;s solution?</translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="827"/>
        <source>Tuto jeskyni nelze řešit: opravte nejdřív chyby v kontrolách.</source>
        <translation>This cave cannot be solved: fix the errors in the checks first.</translation>
    </message>
</context>
<context>
    <name>rk::GameDirectory</name>
    <message>
        <location filename="../GameDirectory.cpp" line="55"/>
        <source>%1 není adresář</source>
        <translation>%1 is not a directory</translation>
    </message>
    <message>
        <location filename="../GameDirectory.cpp" line="59"/>
        <source>adresář %1 nelze vytvořit: %2</source>
        <translation>cannot create the directory %1: %2</translation>
    </message>
    <message>
        <location filename="../GameDirectory.cpp" line="68"/>
        <source>level %1 není mezi 1 a 99</source>
        <translation>level %1 is not between 1 and 99</translation>
    </message>
    <message>
        <location filename="../GameDirectory.cpp" line="72"/>
        <source>hra by tuto jeskyni odmítla</source>
        <translation>the game would refuse this cave</translation>
    </message>
    <message>
        <location filename="../GameDirectory.cpp" line="77"/>
        <source>chybí datový adresář: XDG_DATA_HOME ani HOME není absolutní cesta</source>
        <translation>no data directory: neither XDG_DATA_HOME nor HOME is an absolute path</translation>
    </message>
    <message>
        <location filename="../GameDirectory.cpp" line="84"/>
        <source>%1 je odkaz, ne vlastní adresář</source>
        <translation>%1 is a link, not a directory of its own</translation>
    </message>
    <message>
        <location filename="../GameDirectory.cpp" line="94"/>
        <source>adresář %1 nelze vytvořit</source>
        <translation>cannot create the directory %1</translation>
    </message>
    <message>
        <location filename="../GameDirectory.cpp" line="101"/>
        <source>%1 není soubor</source>
        <translation>%1 is not a file</translation>
    </message>
    <message>
        <location filename="../GameDirectory.cpp" line="107"/>
        <source>do %1 nelze zapisovat: %2</source>
        <translation>cannot write into %1: %2</translation>
    </message>
    <message>
        <location filename="../GameDirectory.cpp" line="115"/>
        <location filename="../GameDirectory.cpp" line="124"/>
        <source>%1 nelze zapsat: %2</source>
        <translation>cannot write %1: %2</translation>
    </message>
</context>
<context>
    <name>rk::PlayView</name>
    <message>
        <location filename="../PlayView.cpp" line="72"/>
        <source>Pokračovat</source>
        <translation>Resume</translation>
    </message>
</context>
<context>
    <name>rk::SolvePanel</name>
    <message>
        <location filename="../SolvePanel.cpp" line="16"/>
        <source>Řešitel</source>
        <translation>Solver</translation>
    </message>
    <message>
        <location filename="../SolvePanel.cpp" line="26"/>
        <source>Zrušit</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../SolvePanel.cpp" line="27"/>
        <source>Přehrát</source>
        <translation>Replay</translation>
    </message>
    <message>
        <location filename="../SolvePanel.cpp" line="28"/>
        <source>Ponechat jako řešení</source>
        <translation>Keep as the Solution</translation>
    </message>
    <message>
        <location filename="../SolvePanel.cpp" line="63"/>
        <source>Hledám řešení…</source>
        <translation>Searching for a solution…</translation>
    </message>
    <message>
        <location filename="../SolvePanel.cpp" line="95"/>
        <source>Ruším hledání…</source>
        <translation>Cancelling the search…</translation>
    </message>
    <message>
        <location filename="../SolvePanel.cpp" line="100"/>
        <source>prohledávám</source>
        <translation>searching</translation>
    </message>
    <message>
        <location filename="../SolvePanel.cpp" line="101"/>
        <source>plánuji</source>
        <translation>planning</translation>
    </message>
    <message>
        <location filename="../SolvePanel.cpp" line="102"/>
        <source>zkracuji</source>
        <translation>shortening</translation>
    </message>
    <message>
        <location filename="../SolvePanel.cpp" line="104"/>
        <source>Hledám řešení: %1, stavů %2, hloubka %3.</source>
        <translation>Searching: %1, %2 states, depth %3.</translation>
    </message>
    <message>
        <location filename="../SolvePanel.cpp" line="122"/>
        <source>Hledání zrušeno; dosud nejlepší řešení: %1 kroků.</source>
        <translation>Search cancelled; the best solution so far: %1 steps.</translation>
    </message>
    <message>
        <location filename="../SolvePanel.cpp" line="124"/>
        <source>Hledání zrušeno.</source>
        <translation>Search cancelled.</translation>
    </message>
    <message>
        <location filename="../SolvePanel.cpp" line="126"/>
        <source>Nalezeno nejkratší řešení: %1 kroků.</source>
        <translation>Found the shortest solution: %1 steps.</translation>
    </message>
    <message>
        <location filename="../SolvePanel.cpp" line="127"/>
        <source>Nalezeno řešení: %1 kroků.</source>
        <translation>Found a solution: %1 steps.</translation>
    </message>
    <message>
        <location filename="../SolvePanel.cpp" line="130"/>
        <source>Řešení nenalezeno. %1</source>
        <translation>No solution found. %1</translation>
    </message>
</context>
</TS>
