<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de">
<context>
    <name>InstructorWindow</name>
    <message>
        <source>Ergebnisse</source>
        <translation>Results</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Klassenliste</source>
        <translation>Class list</translation>
    </message>
</context>
<context>
    <name>ShellEther</name>
    <message>
        <source>** Broker: der Funkkanal bleibt im Austauschverzeichnis</source>
        <translation>** Broker: the radio channel stays on the exchange folder</translation>
    </message>
    <message>
        <source>Funkkanal nicht erreichbar: Senden an den Broker %1 fehlgeschlagen (Fehler %2)</source>
        <translation>Radio channel unreachable: sending to the broker %1 failed (error %2)</translation>
    </message>
    <message>
        <source>Funkkanal: Broker %1</source>
        <translation>Radio channel: broker %1</translation>
    </message>
    <message>
        <source>Funkkanal nicht erreichbar: Broker %1 antwortet nicht</source>
        <translation>Radio channel unreachable: broker %1 does not answer</translation>
    </message>
</context>
<context>
    <name>brelvan::BrokerChoiceDialog</name>
    <message>
        <source>Broker-Kanal wählen</source>
        <translation>Choose a broker channel</translation>
    </message>
    <message>
        <source>&amp;Adresse:</source>
        <translation>&amp;Address:</translation>
    </message>
    <message>
        <source>&amp;Kanal:</source>
        <translation>&amp;Channel:</translation>
    </message>
    <message>
        <source>&amp;Benutzer:</source>
        <translation>&amp;User:</translation>
    </message>
    <message>
        <source>&amp;Passwortdatei:</source>
        <translation>&amp;Password file:</translation>
    </message>
    <message>
        <source>&amp;CA-Datei:</source>
        <translation>CA &amp;file:</translation>
    </message>
</context>
<context>
    <name>brelvan::ChannelModel</name>
    <message>
        <source>Kein Austauschordner gewählt</source>
        <translation>No exchange folder chosen</translation>
    </message>
    <message>
        <source>Noch keine Austauschdatei in %1</source>
        <translation>No exchange file in %1 yet</translation>
    </message>
    <message>
        <source>Die Austauschdatei in %1 kann nicht gelesen werden: %2</source>
        <translation>The exchange file in %1 cannot be read: %2</translation>
    </message>
    <message>
        <source>beschädigt</source>
        <translation>damaged</translation>
    </message>
    <message>
        <source>Zeit</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Von</source>
        <translation>From</translation>
    </message>
    <message>
        <source>An</source>
        <translation>To</translation>
    </message>
    <message>
        <source>Rufart</source>
        <translation>Call type</translation>
    </message>
    <message>
        <source>Kategorie</source>
        <translation>Category</translation>
    </message>
    <message>
        <source>Notart</source>
        <translation>Nature</translation>
    </message>
    <message>
        <source>Kanal</source>
        <translation>Channel</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Bestätigung</source>
        <translation>Acknowledgement</translation>
    </message>
</context>
<context>
    <name>brelvan::ChannelView</name>
    <message>
        <source>Alle Rufarten</source>
        <translation>All call types</translation>
    </message>
    <message>
        <source>Ä&amp;ltere Rufe laden</source>
        <translation>Load &amp;older calls</translation>
    </message>
    <message>
        <source>MMSI</source>
        <translation>MMSI</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Letzter Ruf</source>
        <translation>Last call</translation>
    </message>
    <message>
        <source>Letztes Ergebnis</source>
        <translation>Last result</translation>
    </message>
    <message>
        <source>S&amp;tation:</source>
        <translation>S&amp;tation:</translation>
    </message>
    <message>
        <source>R&amp;ufart:</source>
        <translation>Call t&amp;ype:</translation>
    </message>
    <message>
        <source>Gehörte Stationen</source>
        <translation>Stations heard</translation>
    </message>
    <message>
        <source>Alle Stationen</source>
        <translation>All stations</translation>
    </message>
</context>
<context>
    <name>brelvan::ClassListDialog</name>
    <message>
        <source>Klassenliste</source>
        <translation>Class list</translation>
    </message>
    <message>
        <source>MMSI</source>
        <translation>MMSI</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Platz</source>
        <translation>Seat</translation>
    </message>
    <message>
        <source>&amp;Hinzufügen</source>
        <translation>&amp;Add</translation>
    </message>
    <message>
        <source>&amp;Entfernen</source>
        <translation>&amp;Remove</translation>
    </message>
    <message>
        <source>Zeile %1: die MMSI muss aus neun Ziffern bestehen</source>
        <translation>Line %1: the MMSI must be nine digits</translation>
    </message>
    <message>
        <source>Zeile %1: die MMSI %2 steht schon in der Liste</source>
        <translation>Line %1: the MMSI %2 is already in the list</translation>
    </message>
</context>
<context>
    <name>brelvan::ComposeDialog</name>
    <message>
        <source>fehlt: einer von %1</source>
        <translation>missing: one of %1</translation>
    </message>
    <message>
        <source>&quot;%1&quot; ist keiner von %2</source>
        <translation>&quot;%1&quot; is none of %2</translation>
    </message>
    <message>
        <source>ein Ruf &quot;%1&quot; hat kein &quot;%2&quot;</source>
        <translation>a call &quot;%1&quot; takes no &quot;%2&quot;</translation>
    </message>
    <message>
        <source>fehlt, und der Kurs nennt keine Küstenfunkstelle</source>
        <translation>missing, and the course names no coast station</translation>
    </message>
    <message>
        <source>&quot;%1&quot; ist keine MMSI aus neun Ziffern</source>
        <translation>&quot;%1&quot; is not an MMSI of nine digits</translation>
    </message>
    <message>
        <source>ein Ruf &quot;%1&quot; geht an alle Schiffe; er hat kein &quot;An&quot;</source>
        <translation>a call &quot;%1&quot; goes to all ships; it takes no &quot;to&quot;</translation>
    </message>
    <message>
        <source>fehlt: die MMSI, an die der Ruf geht</source>
        <translation>missing: the MMSI the call goes to</translation>
    </message>
    <message>
        <source>&quot;%1&quot; steht nicht in der Kanaltabelle (Schiff-Schiff-Kanäle als 1xx, z. B. 108 für Schiff-Schiff 08; 0: keine Angabe)</source>
        <translation>&quot;%1&quot; is not in the channel table (intership channels are written 1xx, e.g. 108 for intership 08; 0: no information)</translation>
    </message>
    <message>
        <source>fehlt: der Arbeitskanal, den der Ruf vorschlägt</source>
        <translation>missing: the working channel the call proposes</translation>
    </message>
    <message>
        <source>&quot;%1&quot; ist weder true noch false</source>
        <translation>&quot;%1&quot; is neither true nor false</translation>
    </message>
    <message>
        <source>ein Grund gehört nur zu &quot;Unable to comply&quot;</source>
        <translation>a reason goes with comply = false only</translation>
    </message>
    <message>
        <source>fehlt: die MMSI der Station in Seenot</source>
        <translation>missing: the MMSI of the station in distress</translation>
    </message>
    <message>
        <source>&quot;%1&quot; ist nicht wie &quot;54 10.5 N&quot; geschrieben</source>
        <translation>&quot;%1&quot; is not written like &quot;54 10.5 N&quot;</translation>
    </message>
    <message>
        <source>&quot;%1&quot; ist nicht wie &quot;010 50.2 E&quot; geschrieben</source>
        <translation>&quot;%1&quot; is not written like &quot;010 50.2 E&quot;</translation>
    </message>
    <message>
        <source>&quot;%1&quot; ist keine UTC-Zeit wie &quot;10:15&quot;</source>
        <translation>&quot;%1&quot; is not a UTC time like &quot;10:15&quot;</translation>
    </message>
    <message>
        <source>fehlt: eine Position braucht Breite, Länge und Zeit</source>
        <translation>missing: a position needs lat, lon and time</translation>
    </message>
    <message>
        <source>Ruf senden</source>
        <translation>Send call</translation>
    </message>
    <message>
        <source>MMSI der sendenden Station</source>
        <translation>MMSI of the sending station</translation>
    </message>
    <message>
        <source>z. B. 72 oder 16; Schiff-Schiff als 1xx (108 = 08)</source>
        <translation>e.g. 72 or 16; intership as 1xx (108 = 08)</translation>
    </message>
    <message>
        <source>Able to comply</source>
        <translation>Able to comply</translation>
    </message>
    <message>
        <source>Unable to comply</source>
        <translation>Unable to comply</translation>
    </message>
    <message>
        <source>(kein Grund)</source>
        <translation>(no reason)</translation>
    </message>
    <message>
        <source>&amp;Rufart</source>
        <translation>&amp;Call type</translation>
    </message>
    <message>
        <source>&amp;Von</source>
        <translation>&amp;From</translation>
    </message>
    <message>
        <source>&amp;An</source>
        <translation>&amp;To</translation>
    </message>
    <message>
        <source>Ka&amp;tegorie</source>
        <translation>C&amp;ategory</translation>
    </message>
    <message>
        <source>&amp;Notart</source>
        <translation>&amp;Nature</translation>
    </message>
    <message>
        <source>&amp;Kanal</source>
        <translation>C&amp;hannel</translation>
    </message>
    <message>
        <source>&amp;Breite</source>
        <translation>&amp;Latitude</translation>
    </message>
    <message>
        <source>&amp;Länge</source>
        <translation>L&amp;ongitude</translation>
    </message>
    <message>
        <source>&amp;Zeit (UTC)</source>
        <translation>T&amp;ime (UTC)</translation>
    </message>
    <message>
        <source>Antw&amp;ort</source>
        <translation>&amp;Reply</translation>
    </message>
    <message>
        <source>&amp;Grund</source>
        <translation>R&amp;eason</translation>
    </message>
    <message>
        <source>MMSI in S&amp;eenot</source>
        <translation>&amp;Distress MMSI</translation>
    </message>
    <message>
        <source>&amp;Senden</source>
        <translation>&amp;Send</translation>
    </message>
    <message>
        <source>Der Ruf wurde nicht gesendet: %1 (Fehler %2)</source>
        <translation>The call was not sent: %1 (error %2)</translation>
    </message>
</context>
<context>
    <name>brelvan::DebriefMaker</name>
    <message>
        <source>Das Journal „%1“ lässt sich nicht lesen: %2</source>
        <translation>The journal “%1” cannot be read: %2</translation>
    </message>
    <message>
        <source>Das Journal „%1“ enthält keine lesbaren Ereignisse (%2 Zeilen abgelehnt); es ist kein Journal einer Übung.</source>
        <translation>The journal “%1” holds no readable events (%2 lines refused); it is not the journal of an exercise.</translation>
    </message>
</context>
<context>
    <name>brelvan::FailedSave</name>
    <message>
        <source>&amp;Wiederholen</source>
        <translation>&amp;Retry</translation>
    </message>
    <message>
        <source>&amp;Ohne Speichern beenden</source>
        <translation>&amp;Quit without saving</translation>
    </message>
    <message>
        <source>Die Einstellungen und die Anruflisten konnten nicht gespeichert werden. Der Datenträger ist vielleicht voll oder schreibgeschützt.
Die zuletzt gespeicherten Dateien sind unverändert erhalten; die Änderungen seit dem Programmstart fehlen darin.

Ordner: %1</source>
        <translation>The settings and the call logs could not be saved. The disk may be full or write-protected.
The files saved last are kept unchanged; the changes since the program started are missing from them.

Folder: %1</translation>
    </message>
    <message>
        <source>Die Einstellungen konnten nicht gespeichert werden. Der Datenträger ist vielleicht voll oder schreibgeschützt.
Die zuletzt gespeicherten Dateien sind unverändert erhalten; die Änderungen seit dem Programmstart fehlen darin.

Ordner: %1</source>
        <translation>The settings could not be saved. The disk may be full or write-protected.
The files saved last are kept unchanged; the changes since the program started are missing from them.

Folder: %1</translation>
    </message>
    <message>
        <source>Die Anruflisten konnten nicht gespeichert werden. Der Datenträger ist vielleicht voll oder schreibgeschützt.
Die zuletzt gespeicherten Dateien sind unverändert erhalten; die Änderungen seit dem Programmstart fehlen darin.

Ordner: %1</source>
        <translation>The call logs could not be saved. The disk may be full or write-protected.
The files saved last are kept unchanged; the changes since the program started are missing from them.

Folder: %1</translation>
    </message>
</context>
<context>
    <name>brelvan::InstructorWindow</name>
    <message>
        <source>Brelvan-Sim Ausbilder</source>
        <translation>Brelvan-Sim Instructor</translation>
    </message>
    <message>
        <source>Kanal</source>
        <translation>Channel</translation>
    </message>
    <message>
        <source>Szenario</source>
        <translation>Scenario</translation>
    </message>
    <message>
        <source>&amp;Datei</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;Austauschordner wählen…</source>
        <translation>Choose &amp;exchange folder…</translation>
    </message>
    <message>
        <source>Klassenliste ö&amp;ffnen…</source>
        <translation>&amp;Open class list…</translation>
    </message>
    <message>
        <source>Klassenliste b&amp;earbeiten…</source>
        <translation>E&amp;dit class list…</translation>
    </message>
    <message>
        <source>Klassenliste &amp;speichern…</source>
        <translation>&amp;Save class list…</translation>
    </message>
    <message>
        <source>&amp;Beenden</source>
        <translation>&amp;Quit</translation>
    </message>
    <message>
        <source>&amp;Funk</source>
        <translation>&amp;Radio</translation>
    </message>
    <message>
        <source>Ruf &amp;senden…</source>
        <translation>&amp;Send call…</translation>
    </message>
    <message>
        <source>Brelvan-Sim Ausbilder – %1</source>
        <translation>Brelvan-Sim Instructor – %1</translation>
    </message>
    <message>
        <source>%1: die Klassenliste kann nicht gelesen werden: %2</source>
        <translation>%1: the class list cannot be read: %2</translation>
    </message>
    <message>
        <source>%1, Zeile %2: %3</source>
        <translation>%1, line %2: %3</translation>
    </message>
    <message>
        <source>%1: die Klassenliste wurde nicht gespeichert (die Datei ist schreibgeschützt, ein Verweis oder der Ordner nicht beschreibbar)</source>
        <translation>%1: the class list was not saved (the file is write-protected or a link, or the folder is not writable)</translation>
    </message>
    <message>
        <source>Austauschordner wählen</source>
        <translation>Choose exchange folder</translation>
    </message>
    <message>
        <source>Klassenliste öffnen</source>
        <translation>Open class list</translation>
    </message>
    <message>
        <source>Klassenlisten (*.csv);;Alle Dateien (*)</source>
        <translation>Class lists (*.csv);;All files (*)</translation>
    </message>
    <message>
        <source>Die Klassenliste wurde nicht geöffnet.
%1</source>
        <translation>The class list was not opened.
%1</translation>
    </message>
    <message>
        <source>Diese Zeilen wurden übersprungen:
%1</source>
        <translation>These lines were skipped:
%1</translation>
    </message>
    <message>
        <source>Klassenliste speichern</source>
        <translation>Save class list</translation>
    </message>
    <message>
        <source>Klassenlisten (*.csv)</source>
        <translation>Class lists (*.csv)</translation>
    </message>
    <message>
        <source>Broker-&amp;Kanal wählen…</source>
        <translation>Choose &amp;broker channel…</translation>
    </message>
    <message>
        <source>Kein Broker-Kanal in diesem Fenster</source>
        <translation>No broker channel in this window</translation>
    </message>
    <message>
        <source>Ergebnis abgewiesen: %1</source>
        <translation>Result refused: %1</translation>
    </message>
    <message>
        <source>Broker-Kanal</source>
        <translation>Broker channel</translation>
    </message>
</context>
<context>
    <name>brelvan::OnlineCoursePage</name>
    <message>
        <source>Verbindung testen</source>
        <translation>Test connection</translation>
    </message>
    <message>
        <source>Das Passwort steht in der Konfigurationsdatei: lesbar für jeden, der die Datei lesen kann. Sicherer ist eine Passwortdatei, die nur Sie lesen dürfen.</source>
        <translation>The password is kept in the configuration file: readable by anyone who can read that file. A password file only you may read is safer.</translation>
    </message>
    <message>
        <source>Broker</source>
        <translation>Broker address</translation>
    </message>
    <message>
        <source>Kanal</source>
        <translation>Channel</translation>
    </message>
    <message>
        <source>Benutzer</source>
        <translation>User</translation>
    </message>
    <message>
        <source>Passwort</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>Passwortdatei</source>
        <translation>Password file</translation>
    </message>
    <message>
        <source>CA-Datei</source>
        <translation>CA file</translation>
    </message>
    <message>
        <source>Ohne Broker läuft der Funkkanal über das Austauschverzeichnis.</source>
        <translation>Without a broker the radio channel runs through the exchange folder.</translation>
    </message>
    <message>
        <source>(in der Konfigurationsdatei gespeichert)</source>
        <translation>(stored in the configuration file)</translation>
    </message>
    <message>
        <source>Kein Broker eingetragen.</source>
        <translation>No broker entered.</translation>
    </message>
    <message>
        <source>Verbindung wird geprüft …</source>
        <translation>Checking the connection …</translation>
    </message>
    <message>
        <source>Verbindung steht (%1).</source>
        <translation>Connected (%1).</translation>
    </message>
    <message>
        <source>Keine Antwort vom Broker.</source>
        <translation>No answer from the broker.</translation>
    </message>
</context>
<context>
    <name>brelvan::ProgramLanguage</name>
    <message>
        <source>de</source>
        <extracomment>The code of the language the windows are shown in: &quot;en&quot; in the English translation.</extracomment>
        <translation>en</translation>
    </message>
</context>
<context>
    <name>brelvan::ProgramStart</name>
    <message>
        <source>Programm ist bereits zweimal gestartet.</source>
        <translation>The program is already running twice.</translation>
    </message>
    <message>
        <source>Der Datenordner &quot;%1&quot; kann nicht angelegt werden:
%2</source>
        <translation>The data folder &quot;%1&quot; cannot be created:
%2</translation>
    </message>
    <message>
        <source>Der Datenordner &quot;%1&quot; kann nicht beschrieben werden: %2</source>
        <translation>The data folder &quot;%1&quot; cannot be written: %2</translation>
    </message>
</context>
<context>
    <name>brelvan::ReplayView</name>
    <message>
        <source>Wiedergabe</source>
        <translation>Replay</translation>
    </message>
    <message>
        <source>Kein Journal geladen.</source>
        <translation>No journal loaded.</translation>
    </message>
    <message>
        <source>Abspielen</source>
        <translation>Play</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Die Wiedergabe wird berechnet…</source>
        <translation>Preparing the replay…</translation>
    </message>
    <message>
        <source>%1 Bildschirme, %2</source>
        <translation>%1 screens, %2</translation>
    </message>
</context>
<context>
    <name>brelvan::ResultDialog</name>
    <message>
        <source>Kriterium</source>
        <translation>Criterion</translation>
    </message>
    <message>
        <source>Erfüllt</source>
        <translation>Met</translation>
    </message>
    <message>
        <source>Wesentlich</source>
        <translation>Essential</translation>
    </message>
    <message>
        <source>Zeitpunkt</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Rückmeldung</source>
        <translation>Feedback</translation>
    </message>
    <message>
        <source>Debrief öffnen</source>
        <translation>Open debrief</translation>
    </message>
    <message>
        <source>Journal öffnen…</source>
        <translation>Open journal…</translation>
    </message>
    <message>
        <source>Wiedergabe</source>
        <translation>Replay</translation>
    </message>
    <message>
        <source>Versuch:</source>
        <translation>Attempt:</translation>
    </message>
    <message>
        <source>bestanden</source>
        <translation>passed</translation>
    </message>
    <message>
        <source>nicht bestanden</source>
        <translation>not passed</translation>
    </message>
    <message>
        <source>Ergebnis %1 – %2</source>
        <translation>Result %1 – %2</translation>
    </message>
    <message>
        <source>%1 (%2), Station %3</source>
        <translation>%1 (%2), station %3</translation>
    </message>
    <message>
        <source>%1 – %2 Kriterien erfüllt</source>
        <translation>%1 – %2 criteria met</translation>
    </message>
    <message>
        <source>Bestanden</source>
        <translation>Passed</translation>
    </message>
    <message>
        <source>Nicht bestanden</source>
        <translation>Not passed</translation>
    </message>
    <message>
        <source>ja</source>
        <translation>yes</translation>
    </message>
    <message>
        <source>nein</source>
        <translation>no</translation>
    </message>
    <message>
        <source>Journal öffnen</source>
        <translation>Open journal</translation>
    </message>
    <message>
        <source>Journale (*.jsonl);;Alle Dateien (*)</source>
        <translation>Journals (*.jsonl);;All files (*)</translation>
    </message>
    <message>
        <source>Das Debrief wird erstellt…</source>
        <translation>Making the debrief…</translation>
    </message>
    <message>
        <source>Debrief aus %1</source>
        <translation>Debrief from %1</translation>
    </message>
    <message>
        <source>Neben dem Ergebnis liegt kein Journal; „Journal öffnen…“ wählt eines.</source>
        <translation>There is no journal beside the result; “Open journal…” chooses one.</translation>
    </message>
</context>
<context>
    <name>brelvan::ResultsPage</name>
    <message>
        <source>Ergebnisse einlesen</source>
        <translation>Import results</translation>
    </message>
    <message>
        <source>Noch nicht eingelesen.</source>
        <translation>Not imported yet.</translation>
    </message>
    <message>
        <source>Als CSV exportieren…</source>
        <translation>Export as CSV…</translation>
    </message>
    <message>
        <source>Abgelehnte Dateien:</source>
        <translation>Refused files:</translation>
    </message>
    <message>
        <source>Je Teilnehmer:</source>
        <translation>By trainee:</translation>
    </message>
    <message>
        <source>Je Übung:</source>
        <translation>By exercise:</translation>
    </message>
    <message>
        <source>Ergebnisse werden eingelesen…</source>
        <translation>Importing results…</translation>
    </message>
    <message>
        <source>Die Kursdatenbank lässt sich nicht öffnen: %1</source>
        <translation>The course database cannot be opened: %1</translation>
    </message>
    <message>
        <source>Übernommen: %1 · schon bekannt: %2 · abgelehnt: %3</source>
        <translation>Imported: %1 · already known: %2 · refused: %3</translation>
    </message>
    <message>
        <source>Zu %1 in %2 ist kein Ergebnis gespeichert.</source>
        <translation>No result is stored for %1 in %2.</translation>
    </message>
    <message>
        <source>Als CSV exportieren</source>
        <translation>Export as CSV</translation>
    </message>
    <message>
        <source>CSV-Dateien (*.csv)</source>
        <translation>CSV files (*.csv)</translation>
    </message>
    <message>
        <source>Exportiert: %1</source>
        <translation>Exported: %1</translation>
    </message>
    <message>
        <source>Die CSV-Datei ließ sich nicht schreiben: %1 (Ordner nicht beschreibbar oder Datei schreibgeschützt)</source>
        <translation>The CSV file could not be written: %1 (folder not writable or file write-protected)</translation>
    </message>
</context>
<context>
    <name>brelvan::ResultsTables</name>
    <message>
        <source>bestanden</source>
        <translation>passed</translation>
    </message>
    <message>
        <source>nicht bestanden</source>
        <translation>not passed</translation>
    </message>
    <message>
        <source>Versuche</source>
        <translation>Attempts</translation>
    </message>
    <message>
        <source>Bestanden</source>
        <translation>Passed</translation>
    </message>
    <message>
        <source>Letzter Versuch</source>
        <translation>Last attempt</translation>
    </message>
    <message>
        <source>Letztes Ergebnis</source>
        <translation>Last result</translation>
    </message>
    <message>
        <source>Bestes Ergebnis</source>
        <translation>Best result</translation>
    </message>
    <message>
        <source>Übung</source>
        <translation>Exercise</translation>
    </message>
    <message>
        <source>Titel</source>
        <translation>Title</translation>
    </message>
</context>
<context>
    <name>brelvan::ScenarioTab</name>
    <message>
        <source>Keine Datei geladen</source>
        <translation>No file loaded</translation>
    </message>
    <message>
        <source>Übung l&amp;aden…</source>
        <translation>&amp;Load exercise…</translation>
    </message>
    <message>
        <source>&amp;Start</source>
        <translation>&amp;Start</translation>
    </message>
    <message>
        <source>&amp;Pause</source>
        <translation>&amp;Pause</translation>
    </message>
    <message>
        <source>F&amp;ortsetzen</source>
        <translation>&amp;Continue</translation>
    </message>
    <message>
        <source>&amp;Neustart</source>
        <translation>R&amp;estart</translation>
    </message>
    <message>
        <source>Fällig</source>
        <translation>Due</translation>
    </message>
    <message>
        <source>Ziel</source>
        <translation>Target</translation>
    </message>
    <message>
        <source>Rufart</source>
        <translation>Call type</translation>
    </message>
    <message>
        <source>Gesendet</source>
        <translation>Sent</translation>
    </message>
    <message>
        <source>Übung oder Szenario laden</source>
        <translation>Load exercise or scenario</translation>
    </message>
    <message>
        <source>Übungen (*.toml);;Alle Dateien (*)</source>
        <translation>Exercises (*.toml);;All files (*)</translation>
    </message>
    <message>
        <source>%1: die Datei kann nicht gelesen werden: %2</source>
        <translation>%1: the file cannot be read: %2</translation>
    </message>
    <message>
        <source>Als Übung: %1
Als Szenario: %2</source>
        <translation>As an exercise: %1
As a scenario: %2</translation>
    </message>
    <message>
        <source>%1 s nach gesendetem %2</source>
        <translation>%1 s after %2 sent</translation>
    </message>
    <message>
        <source>%1 s nach empfangenem %2</source>
        <translation>%1 s after %2 received</translation>
    </message>
    <message>
        <source>jeder Teilnehmer (keiner in der Klassenliste)</source>
        <translation>every trainee (none in the class list)</translation>
    </message>
    <message>
        <source>alle Schiffe</source>
        <translation>all ships</translation>
    </message>
    <message>
        <source>Die Klassenliste nennt keine Teilnehmer: die Ereignisse für jeden Teilnehmer gehen an niemanden.</source>
        <translation>The class list names no trainees: the events for every trainee go to no one.</translation>
    </message>
    <message>
        <source>Alle Ereignisse sind gesendet.</source>
        <translation>All events have been sent.</translation>
    </message>
    <message>
        <source>%1 nicht gesendet: %2 (Fehler %3)</source>
        <translation>%1 not sent: %2 (error %3)</translation>
    </message>
</context>
<context>
    <name>brelvan::ShellEther</name>
    <message>
        <source>Funkkanal: %1</source>
        <translation>Radio channel: %1</translation>
    </message>
    <message>
        <source>kein Austauschverzeichnis eingestellt</source>
        <translation>no exchange folder set</translation>
    </message>
    <message>
        <source>Austauschverzeichnis %1 fehlt</source>
        <translation>exchange folder %1 is missing</translation>
    </message>
    <message>
        <source>Senden nach %1 fehlgeschlagen (Fehler %2)</source>
        <translation>sending to %1 failed (error %2)</translation>
    </message>
    <message>
        <source>Funkkanal nicht erreichbar: %1</source>
        <translation>Radio channel not reachable: %1</translation>
    </message>
    <message>
        <source>AETER.DAT in %1 lässt sich nicht öffnen (Fehler %2)</source>
        <translation>AETER.DAT in %1 cannot be opened (error %2)</translation>
    </message>
</context>
<context>
    <name>brelvan::ShellExercise</name>
    <message>
        <source>&amp;Bibliothek</source>
        <translation>&amp;Library</translation>
    </message>
    <message>
        <source>&amp;Eigene Übungen</source>
        <translation>&amp;My exercises</translation>
    </message>
    <message>
        <source>Übungen der &amp;Klasse</source>
        <translation>&amp;Class exercises</translation>
    </message>
    <message>
        <source>Übung: %1 – noch %2</source>
        <translation>Exercise: %1 – %2 left</translation>
    </message>
    <message>
        <source>Ü&amp;bungen</source>
        <translation>Exe&amp;rcises</translation>
    </message>
    <message>
        <source>Abgeben</source>
        <translation>Hand in</translation>
    </message>
    <message>
        <source>(keine)</source>
        <translation>(none)</translation>
    </message>
    <message>
        <source>%1 (fehlerhaft)</source>
        <translation>%1 (faulty)</translation>
    </message>
    <message>
        <source>&amp;Abgeben</source>
        <translation>&amp;Hand in</translation>
    </message>
    <message>
        <source>Übung abbre&amp;chen</source>
        <translation>C&amp;ancel exercise</translation>
    </message>
    <message>
        <source>Die Übung kann nicht geladen werden:
%1</source>
        <translation>The exercise cannot be loaded:
%1</translation>
    </message>
    <message>
        <source>Übungen</source>
        <translation>Exercises</translation>
    </message>
    <message>
        <source>Die Musterlösung %1 lässt sich nicht lesen.</source>
        <translation>The model solution %1 cannot be read.</translation>
    </message>
    <message>
        <source>Die Musterlösung %1 ist fehlerhaft: Zeile %2: %3</source>
        <translation>The model solution %1 is faulty: line %2: %3</translation>
    </message>
    <message>
        <source>Vorführung der Musterlösung: das Ergebnis wird nicht gespeichert.</source>
        <translation>Demonstration of the model solution: the result is not saved.</translation>
    </message>
    <message>
        <source>Ergebnis gespeichert: %1</source>
        <translation>Result saved: %1</translation>
    </message>
    <message>
        <source>Das Ergebnis ließ sich nicht speichern: %1</source>
        <translation>The result could not be saved: %1</translation>
    </message>
    <message>
        <source>
Für die Ausbildungsleitung: %1</source>
        <translation>
For the instructor: %1</translation>
    </message>
    <message>
        <source>
Für die Ausbildungsleitung ließ es sich nicht ablegen: %1</source>
        <translation>
It could not be left for the instructor: %1</translation>
    </message>
    <message>
        <source>
Das Journal der Übung ließ sich nicht dazulegen.</source>
        <translation>
The exercise&apos;s journal could not be put beside it.</translation>
    </message>
    <message>
        <source>
Für die Ausbildungsleitung über den Broker gesendet</source>
        <translation>
Sent to the instructor over the broker</translation>
    </message>
    <message>
        <source>
Über den Broker ließ es sich nicht senden (Fehler %1)</source>
        <translation>
It could not be sent over the broker (error %1)</translation>
    </message>
</context>
<context>
    <name>brelvan::SimulatedStationMenus</name>
    <message>
        <source>&amp;Individual Call</source>
        <translation>&amp;Individual Call</translation>
    </message>
    <message>
        <source>&amp;Routine</source>
        <translation>&amp;Routine</translation>
    </message>
    <message>
        <source>&amp;Safety</source>
        <translation>&amp;Safety</translation>
    </message>
    <message>
        <source>&amp;Urgency</source>
        <translation>&amp;Urgency</translation>
    </message>
    <message>
        <source>Routine &amp;mit unerlaubten Kanal</source>
        <translation>Routine on a &amp;forbidden channel</translation>
    </message>
    <message>
        <source>&amp;All Ships Call</source>
        <translation>&amp;All Ships Call</translation>
    </message>
    <message>
        <source>&amp;Distress</source>
        <translation>&amp;Distress</translation>
    </message>
    <message>
        <source>&amp;Undesignated</source>
        <translation>&amp;Undesignated</translation>
    </message>
    <message>
        <source>&amp;Cancel Distress</source>
        <translation>&amp;Cancel Distress</translation>
    </message>
    <message>
        <source>&amp;Test</source>
        <translation>&amp;Test</translation>
    </message>
    <message>
        <source>&amp;Individual Acknowledge</source>
        <translation>&amp;Individual Acknowledge</translation>
    </message>
    <message>
        <source>&amp;Able to comply</source>
        <translation>&amp;Able to comply</translation>
    </message>
    <message>
        <source>&amp;Unable to comply</source>
        <translation>&amp;Unable to comply</translation>
    </message>
    <message>
        <source>&amp;Propose New Channel</source>
        <translation>&amp;Propose New Channel</translation>
    </message>
    <message>
        <source>&amp;Distress Acknowledge</source>
        <translation>&amp;Distress Acknowledge</translation>
    </message>
</context>
<context>
    <name>brelvan::Tfrm_Einstellungen</name>
    <message>
        <source>423 gem. Handbuch M423</source>
        <translation>423 as in the M423 manual</translation>
    </message>
    <message>
        <source>423 gelieferte Version, bei Indiviual Call u. Group Call nur Routine mögl</source>
        <translation>423 as delivered, Individual Call and Group Call with Routine only</translation>
    </message>
    <message>
        <source>423 Prüfungsversion des XAV mit DISTRESS RELAY</source>
        <translation>423 examination version of the XAV with DISTRESS RELAY</translation>
    </message>
    <message>
        <source>323 gem. Handbuch M323</source>
        <translation>323 as in the M323 manual</translation>
    </message>
    <message>
        <source>323 gelieferte Version, bei Individual Call Routine/Safety/Urgency mögl.</source>
        <translation>323 as delivered, Individual Call with Routine/Safety/Urgency</translation>
    </message>
    <message>
        <source>323 Prüfungsversion des XMOV mit DISTRESS RELAY</source>
        <translation>323 examination version of the XMOV with DISTRESS RELAY</translation>
    </message>
    <message>
        <source>Einstellungen</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Controller</source>
        <translation>Controller</translation>
    </message>
    <message>
        <source>Computer</source>
        <translation>Computer</translation>
    </message>
    <message>
        <source>MMSI</source>
        <translation>MMSI</translation>
    </message>
    <message>
        <source>Controller-Version</source>
        <translation>Controller version</translation>
    </message>
    <message>
        <source>Differenz UTC zur Systemzeit des Computers</source>
        <translation>Difference of UTC to the computer&apos;s system time</translation>
    </message>
    <message>
        <source>GPS vorhanden</source>
        <translation>GPS present</translation>
    </message>
    <message>
        <source>Display-Farbe</source>
        <translation>Display colour</translation>
    </message>
    <message>
        <source>gelb</source>
        <translation>yellow</translation>
    </message>
    <message>
        <source>weiß</source>
        <translation>white</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>Tastentöne</source>
        <translation>Key beeps</translation>
    </message>
    <message>
        <source>Signaltöne</source>
        <translation>Signal tones</translation>
    </message>
    <message>
        <source>Austauschverzeichnis</source>
        <translation>Exchange folder</translation>
    </message>
    <message>
        <source>&amp;Durchsuchen</source>
        <translation>&amp;Browse</translation>
    </message>
    <message>
        <source>Konfigurations-Datei</source>
        <translation>Configuration file</translation>
    </message>
    <message>
        <source>Sprache</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>Automatisch</source>
        <translation>Automatic</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Austauschdatei</source>
        <translation>Exchange file</translation>
    </message>
    <message>
        <source>DSC-Austauschdatei (Aeter.Dat AETER.DAT aeter.dat)</source>
        <translation>DSC exchange file (Aeter.Dat AETER.DAT aeter.dat)</translation>
    </message>
    <message>
        <source>Alle Dateien (*.*)</source>
        <translation>All files (*.*)</translation>
    </message>
    <message>
        <source>Die MMSI muss aus neun Ziffern bestehen. Eine leere oder unvollständige MMSI wird nicht übernommen.</source>
        <translation>The MMSI must consist of nine digits. An empty or incomplete MMSI is not taken over.</translation>
    </message>
    <message>
        <source>Online-Kurs</source>
        <translation>Online course</translation>
    </message>
</context>
<context>
    <name>brelvan::Tfrm_ergebnis</name>
    <message>
        <source>Ergebnis der Übung</source>
        <translation>Exercise result</translation>
    </message>
    <message>
        <source>Kriterium</source>
        <translation>Criterion</translation>
    </message>
    <message>
        <source>Erfüllt um</source>
        <translation>Met at</translation>
    </message>
    <message>
        <source>Hinweis</source>
        <translation>Hint</translation>
    </message>
    <message>
        <source>Auswertung öffnen</source>
        <translation>Open debrief</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>bestanden</source>
        <translation>passed</translation>
    </message>
    <message>
        <source>nicht bestanden</source>
        <translation>not passed</translation>
    </message>
    <message>
        <source>Punkte: %1 von %2</source>
        <translation>Points: %1 of %2</translation>
    </message>
    <message>
        <source> (nicht wesentlich)</source>
        <translation> (not essential)</translation>
    </message>
</context>
<context>
    <name>brelvan::Tfrm_info</name>
    <message>
        <source>Info</source>
        <translation>About</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>brelvan::Tfrm_main</name>
    <message>
        <source>Beenden</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>&amp;Rufe</source>
        <translation>&amp;Calls</translation>
    </message>
    <message>
        <source>&amp;Antworten</source>
        <translation>&amp;Answers</translation>
    </message>
    <message>
        <source>&amp;Einstellungen</source>
        <translation>&amp;Settings</translation>
    </message>
    <message>
        <source>Fenster</source>
        <translation>Window</translation>
    </message>
    <message>
        <source>Auf Standard setzen</source>
        <translation>Reset to default</translation>
    </message>
    <message>
        <source>E&amp;xtras</source>
        <translation>&amp;Tools</translation>
    </message>
    <message>
        <source>&amp;Bildschirmcopy</source>
        <translation>&amp;Screen copy</translation>
    </message>
    <message>
        <source>S/W</source>
        <translation>B/W</translation>
    </message>
    <message>
        <source>Font-Test</source>
        <translation>Font test</translation>
    </message>
    <message>
        <source>&amp;Hilfe</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>&amp;Info</source>
        <translation>&amp;About</translation>
    </message>
    <message>
        <source>Bestätigung</source>
        <translation>Confirmation</translation>
    </message>
    <message>
        <source>Programm beenden</source>
        <translation>Quit the program</translation>
    </message>
    <message>
        <source>&amp;Ja</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>&amp;Nein</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>&amp;Anleitung</source>
        <translation>&amp;Guide</translation>
    </message>
</context>
<context>
    <name>brelvan::Tfrm_reset</name>
    <message>
        <source>Individual-ID</source>
        <translation>Individual IDs</translation>
    </message>
    <message>
        <source>Group-ID</source>
        <translation>Group IDs</translation>
    </message>
    <message>
        <source>Received Calls</source>
        <translation>Received calls</translation>
    </message>
    <message>
        <source>Transmitted Calls</source>
        <translation>Transmitted calls</translation>
    </message>
    <message>
        <source>Controller-Options</source>
        <translation>Controller options</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>Abbruch</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>brelvan::Tfrm_tastatur</name>
    <message>
        <source>F1 bis F4</source>
        <translation>F1 to F4</translation>
    </message>
    <message>
        <source>die vier Softkeys unter dem Display (von links)</source>
        <translation>the four soft keys below the display (from the left)</translation>
    </message>
    <message>
        <source>Pfeiltasten</source>
        <translation>Arrow keys</translation>
    </message>
    <message>
        <source>die Pfeiltasten des Ger&amp;auml;ts</source>
        <translation>the set&apos;s arrow keys</translation>
    </message>
    <message>
        <source>Eingabetaste</source>
        <translation>Enter</translation>
    </message>
    <message>
        <source>0 bis 9</source>
        <translation>0 to 9</translation>
    </message>
    <message>
        <source>Ziffern in jeder Eingabe mit der Bildschirmtastatur (MMSI, Name, Kanalname, Position, Zeit), dort wo die Tastatur eine Ziffer annimmt; der UTC-Offset nimmt keine Ziffern, er wird mit den Pfeiltasten eingestellt</source>
        <translation>digits in every entry with the on-screen keyboard (MMSI, name, channel name, position, time), wherever the keyboard takes a digit; the UTC offset takes no digits, it is set with the arrow keys</translation>
    </message>
    <message>
        <source>zur&amp;uuml;ck zur Kanalanzeige</source>
        <translation>back to the channel screen</translation>
    </message>
    <message>
        <source>Strg+Alt+E</source>
        <translation>Ctrl+Alt+E</translation>
    </message>
    <message>
        <source>Men&amp;uuml; &amp;bdquo;Extras&amp;ldquo; ein- oder ausblenden</source>
        <translation>show or hide the menu &amp;ldquo;Tools&amp;rdquo;</translation>
    </message>
    <message>
        <source>Tasten</source>
        <translation>Keys</translation>
    </message>
    <message>
        <source>mit der Maus anklicken; CH16/C kurz: Kanal 16, 2&amp;nbsp;s gehalten: Anrufkanal</source>
        <translation>click with the mouse; CH16/C briefly: channel 16, held for 2&amp;nbsp;s: call channel</translation>
    </message>
    <message>
        <source>Drehknopf, Mitte dr&amp;uuml;cken</source>
        <translation>Knob, pressing its centre</translation>
    </message>
    <message>
        <source>Lautst&amp;auml;rke und Rauschsperre, in Men&amp;uuml;s wie ENT</source>
        <translation>volume and squelch, in menus like ENT</translation>
    </message>
    <message>
        <source>Drehknopf, Mitte 1,5&amp;nbsp;s halten</source>
        <translation>Knob, holding its centre for 1.5&amp;nbsp;s</translation>
    </message>
    <message>
        <source>Ger&amp;auml;t aus- und wieder einschalten (Ein/Aus-Zeichen und &amp;bdquo;1,5 s&amp;ldquo; neben dem Knopf)</source>
        <translation>switches the set off and on again (the on/off sign and &amp;ldquo;1,5 s&amp;rdquo; beside the knob)</translation>
    </message>
    <message>
        <source>Drehknopf drehen</source>
        <translation>Turning the knob</translation>
    </message>
    <message>
        <source>am Rand fassen und im Kreis ziehen: Pegel und Auswahl</source>
        <translation>take it at its rim and drag it round: levels and choices</translation>
    </message>
    <message>
        <source>Notruftaste (DISTRESS)</source>
        <translation>Distress key (DISTRESS)</translation>
    </message>
    <message>
        <source>unter einer Klappe, die sich beim Dr&amp;uuml;cken &amp;ouml;ffnet; 4&amp;nbsp;s gedr&amp;uuml;ckt halten l&amp;ouml;st den Notalarm aus (in Kanalgruppe DSC)</source>
        <translation>under a cover that opens when it is pressed; holding it for 4&amp;nbsp;s sends the distress alert (in channel group DSC)</translation>
    </message>
    <message>
        <source>&lt;b&gt;PC-Tasten&lt;/b&gt; (im Controller-Fenster)</source>
        <translation>&lt;b&gt;PC keys&lt;/b&gt; (in the controller window)</translation>
    </message>
    <message>
        <source>Maus</source>
        <translation>Mouse</translation>
    </message>
    <message>
        <source>Das Programm l&amp;auml;uft je Benutzer h&amp;ouml;chstens zweimal (Kopie 1 und 2, jede mit eigenen Einstellungen); ein dritter Start endet mit &amp;bdquo;%1&amp;ldquo;</source>
        <translation>The program runs at most twice per user (copy 1 and 2, each with its own settings); a third start ends with &amp;ldquo;%1&amp;rdquo;</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Tastatur und Bedienung</source>
        <translation>Keyboard and operation</translation>
    </message>
</context>
<context>
    <name>brelvan::Tfrm_text</name>
    <message>
        <source>Klartextausgabe</source>
        <translation>Plain-text output</translation>
    </message>
</context>
<context>
    <name>brelvan::Tfrm_uebung</name>
    <message>
        <source>Übung</source>
        <translation>Exercise</translation>
    </message>
    <message>
        <source>Starten</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Vorführen</source>
        <translation>Demonstrate</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>%1 – Zeit: %2 min</source>
        <translation>%1 – time: %2 min</translation>
    </message>
    <message>
        <source>Zu dieser Übung gibt es keine Musterlösung.</source>
        <translation>There is no model solution for this exercise.</translation>
    </message>
</context>
</TS>
