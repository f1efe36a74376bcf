<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="cs_CZ">
<context>
    <name>rk::EditorWindow</name>
    <message>
        <location filename="../EditorWindow.cpp" line="66"/>
        <source>Prázdno</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="68"/>
        <source>Hlína</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="70"/>
        <source>Ocelová stěna</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="72"/>
        <source>Zeď</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="74"/>
        <source>Východ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="76"/>
        <source>Balvan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="78"/>
        <source>Drahokam</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="80"/>
        <source>Bomba</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="82"/>
        <source>Horník</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="84"/>
        <source>Příšera</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="86"/>
        <source>neplatný kód %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="103"/>
        <location filename="../EditorWindow.cpp" line="106"/>
        <location filename="../EditorWindow.cpp" line="559"/>
        <source>Editor jeskyní</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="136"/>
        <source>Kreslení: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="163"/>
        <source>Kontroly</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="190"/>
        <source>&amp;Soubor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="191"/>
        <source>&amp;Nová jeskyně…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="192"/>
        <source>&amp;Otevřít…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="193"/>
        <source>Nedávné soubory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="194"/>
        <source>&amp;Uložit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="195"/>
        <source>Uložit &amp;jako…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="196"/>
        <source>Uložit jako level NN do mé hry…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="198"/>
        <source>&amp;Konec</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="201"/>
        <source>Úpr&amp;avy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="202"/>
        <source>&amp;Zpět</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="204"/>
        <source>Z&amp;novu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="209"/>
        <source>&amp;Velikost jeskyně…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="210"/>
        <source>&amp;Název a poznámky…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="212"/>
        <source>&amp;Zobrazení</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="213"/>
        <source>Přiblížit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="214"/>
        <source>Oddálit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="216"/>
        <source>&amp;Hra</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="217"/>
        <source>&amp;Hrát</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="218"/>
        <source>Přehrát ř&amp;ešení</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="220"/>
        <source>&amp;Vyřešit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="222"/>
        <source>Nástroje</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="225"/>
        <source>Štětec</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="227"/>
        <source>Obdélník</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="234"/>
        <source>Štětec: kreslí tažením myši (P)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="235"/>
        <source>Obdélník: vyplní obdélník tažením myši, také Shift s tažením (R)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="239"/>
        <source>Hrát</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="240"/>
        <source>Vyřešit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="242"/>
        <source>Paleta</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="255"/>
        <source>%1 — klávesa %2; Ctrl s kliknutím vezme druh z jeskyně</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="268"/>
        <source> (sloupec %1, řádek %2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="271"/>
        <source>Velikost %1 × %2: hra bere jen 4 × 4 až 40 × 30.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="275"/>
        <source>Neplatný kód %1%2; takových buněk: %3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="277"/>
        <source>Horníků je %1, musí být právě jeden.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="279"/>
        <source>Východů je %1, musí být právě jeden.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="281"/>
        <source>Soubor má za poslední buňkou ještě %1 bajtů; uložení je vynechá.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="284"/>
        <source>Okraj není celý z ocelové stěny%1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="286"/>
        <source>V jeskyni není žádný drahokam: východ je otevřený hned.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="288"/>
        <source>Na začátku se něco hýbe%1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="290"/>
        <source>Když horník stojí, zahyne v %1. kroku.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="292"/>
        <source>Předmětů uvnitř je %1, hra jich pojme nejvýš %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="313"/>
        <source>Bez chyb a varování.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="317"/>
        <source>%1 × %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="318"/>
        <source>drahokamy %1, balvany %2, bomby %3, příšery %4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="325"/>
        <source>bez řešení</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="327"/>
        <source>řešení nevyhrává</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="329"/>
        <source>ověřeno</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="331"/>
        <source>řešení vyhrává (neuloženo)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="350"/>
        <source>sloupec %1, řádek %2: %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="354"/>
        <source>bez názvu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="355"/>
        <source>%1[*] – Editor jeskyní Rokkadu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="390"/>
        <source>Obdélník: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="396"/>
        <source>Velikost %1 × %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="413"/>
        <source>Řešení</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="422"/>
        <location filename="../EditorWindow.cpp" line="664"/>
        <source>Název a poznámky</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="449"/>
        <source>Soubor %1 nelze otevřít: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="457"/>
        <source>Soubor %1 není zdroj levelu: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="465"/>
        <source>Soubor %1 nelze otevřít.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="468"/>
        <source>Soubor %1 není soubor levelu: chybí velikost nebo buňky.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="482"/>
        <source>Hra by tento soubor odmítla; co je špatně, ukazují kontroly.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="493"/>
        <source>Hra by tuto jeskyni odmítla, soubor levelu proto nelze uložit. Opravte chyby v kontrolách, nebo ji uložte jako zdroj (.txt).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="503"/>
        <source>Soubor %1 nelze uložit: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="517"/>
        <source>Hra by tuto jeskyni odmítla; opravte nejdřív chyby v kontrolách.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="521"/>
        <source>Ve vaší hře už je vlastní level %1 (%2). Nahradit ho?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="527"/>
        <source>Level nelze uložit: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="530"/>
        <source>Uloženo jako level %1 do vaší hry.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="559"/>
        <source>Jeskyně má neuložené změny. Uložit je?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="580"/>
        <source>Otevřít jeskyni</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="581"/>
        <source>Jeskyně (*.MAP *.map *.txt);;Soubory levelů (*.MAP *.map);;Zdroje levelů (*.txt);;Všechny soubory (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="593"/>
        <source>Uložit jeskyni</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="594"/>
        <source>Zdroj levelu (*.txt);;Soubor levelu (*.MAP)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="606"/>
        <source>Uložit jako level do mé hry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="614"/>
        <source>Tento level ve hře zatím není.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="617"/>
        <source>Nahradí level dodaný se hrou (ten zůstane nainstalovaný).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="620"/>
        <source>Nahradí váš vlastní level tohoto čísla.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="623"/>
        <source>Pod tímto jménem je něco jiného než soubor.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="629"/>
        <source>Číslo levelu:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="630"/>
        <source>Adresář hry:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="641"/>
        <source>Velikost jeskyně</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="649"/>
        <source>Udržet okraj z ocelové stěny uzavřený</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="651"/>
        <source>Šířka:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="652"/>
        <source>Výška:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="668"/>
        <source>Název:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="669"/>
        <source>Poznámky:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="688"/>
        <source>Tuto jeskyni nelze hrát: opravte nejdřív chyby v kontrolách.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="693"/>
        <source>Hra</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="698"/>
        <source>Šipky: pohyb, Shift se šipkou: vzít bez kroku, Esc: vzdát.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="710"/>
        <source>Vyhráno!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="710"/>
        <source>Prohráno.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="715"/>
        <source>%1 Ponechat právě odehrané kroky (%2) jako řešení jeskyně?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../EditorWindow.cpp" line="731"/>
        <source>Tuto jeskyni nelze řešit: opravte nejdřív chyby v kontrolách.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>rk::SolvePanel</name>
    <message>
        <location filename="../SolvePanel.cpp" line="16"/>
        <source>Řešitel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../SolvePanel.cpp" line="26"/>
        <source>Zrušit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../SolvePanel.cpp" line="27"/>
        <source>Přehrát</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../SolvePanel.cpp" line="28"/>
        <source>Ponechat jako řešení</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../SolvePanel.cpp" line="63"/>
        <source>Hledám řešení…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../SolvePanel.cpp" line="95"/>
        <source>Ruším hledání…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../SolvePanel.cpp" line="100"/>
        <source>prohledávám</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../SolvePanel.cpp" line="101"/>
        <source>plánuji</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../SolvePanel.cpp" line="102"/>
        <source>zkracuji</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../SolvePanel.cpp" line="104"/>
        <source>Hledám řešení: %1, stavů %2, hloubka %3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../SolvePanel.cpp" line="122"/>
        <source>Hledání zrušeno; dosud nejlepší řešení: %1 kroků.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../SolvePanel.cpp" line="124"/>
        <source>Hledání zrušeno.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../SolvePanel.cpp" line="126"/>
        <source>Nalezeno nejkratší řešení: %1 kroků.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../SolvePanel.cpp" line="127"/>
        <source>Nalezeno řešení: %1 kroků.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../SolvePanel.cpp" line="130"/>
        <source>Řešení nenalezeno. %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
