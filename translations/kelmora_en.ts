<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="de_DE">
<context>
    <name>ColourMapActions</name>
    <message>
        <source>Potentialkarte</source>
        <translation>Potential map</translation>
    </message>
    <message>
        <source>Feldstärkekarte</source>
        <translation>Field strength map</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Zeigt diese Hilfe.</source>
        <translation>Shows this help.</translation>
    </message>
    <message>
        <source>Zeigt die Version.</source>
        <translation>Shows the version.</translation>
    </message>
    <message>
        <source>Schreibt das Bild der Szene in die Datei BILD, ohne ein Fenster zu öffnen: PNG, SVG oder PDF nach der Endung (.png, .svg, .pdf).</source>
        <translation>Writes the picture of the scene to the file IMAGE without opening a window: PNG, SVG or PDF by the suffix (.png, .svg, .pdf).</translation>
    </message>
    <message>
        <source>BILD</source>
        <translation>IMAGE</translation>
    </message>
    <message>
        <source>Die Größe des PNG-Bildes in Pixeln, etwa 800x600; ohne sie hat es die Größe des Bildes im Fenster, 635x440.</source>
        <translation>The size of the PNG image in pixels, such as 800x600; without it the image has the size of the picture in the window, 635x440.</translation>
    </message>
    <message>
        <source>BxH</source>
        <translation>WxH</translation>
    </message>
    <message>
        <source>Die Sprache der Texte für diesen Lauf: de (Deutsch, die Vorgabe) oder en (Englisch).</source>
        <translation>The language of the texts for this run: de (German, the default) or en (English).</translation>
    </message>
    <message>
        <source>SPRACHE</source>
        <translation>LANGUAGE</translation>
    </message>
    <message>
        <source>Kelmora Simulator zeigt das elektrostatische Feld von Punktladungen.</source>
        <translation>Kelmora Simulator shows the electrostatic field of point charges.</translation>
    </message>
    <message>
        <source>DATEI</source>
        <translation>FILE</translation>
    </message>
    <message>
        <source>Die Szene (.kelmora), die beim Start geöffnet oder deren Bild exportiert wird.</source>
        <translation>The scene (.kelmora) that is opened at start or whose picture is exported.</translation>
    </message>
    <message>
        <source>[DATEI]</source>
        <translation>[FILE]</translation>
    </message>
    <message>
        <source>Unbekannte Option: %1%2</source>
        <translation>Unknown option: %1%2</translation>
    </message>
    <message>
        <source>Nach %1 fehlt der Wert.</source>
        <translation>The value after %1 is missing.</translation>
    </message>
    <message>
        <source>Nur ein Bild kann exportiert werden: %1</source>
        <translation>Only one image can be exported: %1</translation>
    </message>
    <message>
        <source>Nach --export fehlt der Name des Bildes.</source>
        <translation>The name of the image after --export is missing.</translation>
    </message>
    <message>
        <source>--size gilt nur zusammen mit --export.</source>
        <translation>--size applies only together with --export.</translation>
    </message>
    <message>
        <source>--size gilt nur für PNG-Bilder; SVG und PDF haben die Größe des Bildes im Fenster.</source>
        <translation>--size applies only to PNG images; SVG and PDF have the size of the picture in the window.</translation>
    </message>
    <message>
        <source>Die Größe „%1“ ist ungültig: erwartet sind Breite und Höhe in Pixeln, je 1 bis %2, etwa 800x600.</source>
        <translation>The size “%1” is invalid: expected are width and height in pixels, each 1 to %2, such as 800x600.</translation>
    </message>
    <message>
        <source>Die Sprache „%1“ gibt es nicht: möglich sind de und en.</source>
        <translation>There is no language “%1”: possible are de and en.</translation>
    </message>
    <message>
        <source>Nur eine Datei kann geöffnet werden: %1</source>
        <translation>Only one file can be opened: %1</translation>
    </message>
    <message>
        <source>Der Name der Datei ist leer.</source>
        <translation>The file name is empty.</translation>
    </message>
</context>
<context>
    <name>ControlTips</name>
    <message>
        <source>Fügt zwei Pole ein: +1 bei (1, 1) und −1 bei (−2, 1)</source>
        <translation>Inserts two poles: +1 at (1, 1) and −1 at (−2, 1)</translation>
    </message>
    <message>
        <source>Öffnet den Pol Editor: Pole anlegen, ändern und löschen</source>
        <translation>Opens the pole editor: create, change and delete poles</translation>
    </message>
    <message>
        <source>Öffnet die Einstellungen: Anzahl der Feldlinien, Arraygröße, Gitter und Schrittweite</source>
        <translation>Opens the settings: number of field lines, array size, grid and step size</translation>
    </message>
    <message>
        <source>Zeigt die Richtung des Feldes als gleich lange Pfeile auf dem Gitter</source>
        <translation>Shows the direction of the field as arrows of equal length on the grid</translation>
    </message>
    <message>
        <source>Zeigt die Feldlinien, die von jedem positiven Pol ausgehen</source>
        <translation>Shows the field lines that start at every positive pole</translation>
    </message>
    <message>
        <source>Zeigt Linien gleichen Potentials</source>
        <translation>Shows lines of equal potential</translation>
    </message>
</context>
<context>
    <name>CopyPicture</name>
    <message>
        <source>Bild kopieren</source>
        <translation>Copy Picture</translation>
    </message>
</context>
<context>
    <name>Dialogs</name>
    <message>
        <source>Speichern</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Verwerfen</source>
        <translation>Discard</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Wiederherstellen</source>
        <translation>Restore</translation>
    </message>
</context>
<context>
    <name>Errors</name>
    <message>
        <source>Nicht genug Speicher für die Feldlinien.</source>
        <translation>Not enough memory for the field lines.</translation>
    </message>
    <message>
        <source>Unbekannter Fehler</source>
        <translation>Unknown error</translation>
    </message>
</context>
<context>
    <name>ExportPictureAction</name>
    <message>
        <source>PNG-Bild (*.png);;SVG-Grafik (*.svg);;PDF-Dokument (*.pdf)</source>
        <translation>PNG image (*.png);;SVG graphic (*.svg);;PDF document (*.pdf)</translation>
    </message>
    <message>
        <source>Bild exportieren</source>
        <translation>Export Picture</translation>
    </message>
    <message>
        <source>Bild exportieren…</source>
        <translation>Export Picture…</translation>
    </message>
</context>
<context>
    <name>FileErrors</name>
    <message>
        <source>Der Ordner „%1“ existiert nicht.</source>
        <translation>The folder “%1” does not exist.</translation>
    </message>
    <message>
        <source>Kein freier Speicherplatz auf dem Gerät.</source>
        <translation>No space left on the device.</translation>
    </message>
    <message>
        <source>Die Datei existiert nicht.</source>
        <translation>The file does not exist.</translation>
    </message>
    <message>
        <source>Keine Berechtigung für die Datei oder einen Ordner auf dem Weg dorthin.</source>
        <translation>No permission for the file or for a folder on the way to it.</translation>
    </message>
    <message>
        <source>Ein Teil des Pfades ist kein Ordner.</source>
        <translation>A part of the path is not a folder.</translation>
    </message>
    <message>
        <source>Der Pfad enthält zu viele symbolische Verknüpfungen, wohl eine Schleife.</source>
        <translation>The path holds too many symbolic links, probably a loop.</translation>
    </message>
    <message>
        <source>Der Name ist zu lang.</source>
        <translation>The name is too long.</translation>
    </message>
    <message>
        <source>Ein- oder Ausgabefehler des Geräts.</source>
        <translation>An input or output error of the device.</translation>
    </message>
    <message>
        <source>Das Dateisystem ist schreibgeschützt.</source>
        <translation>The file system is read-only.</translation>
    </message>
    <message>
        <source>Das ist ein Ordner.</source>
        <translation>This is a folder.</translation>
    </message>
    <message>
        <source>Die Datei wird zu groß.</source>
        <translation>The file grows too large.</translation>
    </message>
    <message>
        <source>Zu viele offene Dateien.</source>
        <translation>Too many open files.</translation>
    </message>
    <message>
        <source>Der Speicher reicht nicht aus.</source>
        <translation>There is not enough memory.</translation>
    </message>
    <message>
        <source>Die Datei ist in Gebrauch.</source>
        <translation>The file is in use.</translation>
    </message>
    <message>
        <source>Das Gerät ist nicht vorhanden.</source>
        <translation>The device does not exist.</translation>
    </message>
    <message>
        <source>Die Datei existiert bereits.</source>
        <translation>The file exists already.</translation>
    </message>
    <message>
        <source>Unbekannter Systemfehler %1.</source>
        <translation>Unknown system error %1.</translation>
    </message>
    <message>
        <source>Das ist keine gewöhnliche Datei.</source>
        <translation>This is not a regular file.</translation>
    </message>
</context>
<context>
    <name>HelpWindows</name>
    <message>
        <source>Pol ziehen</source>
        <translation>Drag a pole</translation>
    </message>
    <message>
        <source>Pol verschieben</source>
        <translation>Moves the pole</translation>
    </message>
    <message>
        <source>Strg + Pol ziehen</source>
        <translation>Ctrl + drag a pole</translation>
    </message>
    <message>
        <source>Pol verschieben, auf glatte Werte gerundet</source>
        <translation>Moves the pole, snapped to round values</translation>
    </message>
    <message>
        <source>Esc beim Ziehen</source>
        <translation>Esc while dragging</translation>
    </message>
    <message>
        <source>Pol zurück an seinen Platz</source>
        <translation>Puts the pole back in its place</translation>
    </message>
    <message>
        <source>Doppelklick auf einen Pol</source>
        <translation>Double click on a pole</translation>
    </message>
    <message>
        <source>Pol im Pol Editor bearbeiten</source>
        <translation>Edits the pole in the pole editor</translation>
    </message>
    <message>
        <source>Entf</source>
        <translation>Del</translation>
    </message>
    <message>
        <source>Pol unter dem Mauszeiger löschen</source>
        <translation>Deletes the pole under the pointer</translation>
    </message>
    <message>
        <source>Mausrad</source>
        <translation>Mouse wheel</translation>
    </message>
    <message>
        <source>Vergrößern oder verkleinern</source>
        <translation>Zooms in or out</translation>
    </message>
    <message>
        <source>Rechtsklick ins Bild</source>
        <translation>Right click on the picture</translation>
    </message>
    <message>
        <source>Menü des Bildes: Pole einfügen, bearbeiten, löschen</source>
        <translation>The picture&apos;s menu: insert, edit, delete poles</translation>
    </message>
    <message>
        <source>Szenendatei ins Fenster ziehen</source>
        <translation>Drop a scene file on the window</translation>
    </message>
    <message>
        <source>Szene öffnen</source>
        <translation>Opens the scene</translation>
    </message>
    <message>
        <source>Tastenkürzel</source>
        <translation>Shortcuts</translation>
    </message>
    <message>
        <source>Tasten</source>
        <translation>Keys</translation>
    </message>
    <message>
        <source>Maus und Tasten im Bild</source>
        <translation>Mouse and keys in the picture</translation>
    </message>
    <message>
        <source>Über Kelmora</source>
        <translation>About Kelmora</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Lizenz: %1</source>
        <translation>Licence: %1</translation>
    </message>
    <message>
        <source>Zeigt das elektrostatische Feld von Punktladungen in der Ebene z = 0.</source>
        <translation>Shows the electrostatic field of point charges in the plane z = 0.</translation>
    </message>
    <message>
        <source>Probeladung ziehen</source>
        <translation>Drag a test charge</translation>
    </message>
    <message>
        <source>Startgeschwindigkeit setzen</source>
        <translation>Set its start velocity</translation>
    </message>
    <message>
        <source>Strg + Probeladung ziehen</source>
        <translation>Ctrl + drag a test charge</translation>
    </message>
    <message>
        <source>Startgeschwindigkeit in Schritten von 15°</source>
        <translation>Start velocity in steps of 15°</translation>
    </message>
    <message>
        <source>Doppelklick auf eine Probeladung</source>
        <translation>Double-click a test charge</translation>
    </message>
    <message>
        <source>Probeladung bearbeiten</source>
        <translation>Edit the test charge</translation>
    </message>
</context>
<context>
    <name>Kelmora</name>
    <message>
        <source>Kelmora Simulator braucht eine grafische Anzeige (weder DISPLAY noch WAYLAND_DISPLAY ist gesetzt).</source>
        <translation>Kelmora Simulator needs a graphical display (neither DISPLAY nor WAYLAND_DISPLAY is set).</translation>
    </message>
    <message>
        <source>Mit diesen Argumenten kann Kelmora Simulator kein Fenster öffnen.</source>
        <translation>Kelmora Simulator cannot open a window with these arguments.</translation>
    </message>
    <message>
        <source>Kelmora Simulator kann die grafische Anzeige %1 nicht öffnen.</source>
        <translation>Kelmora Simulator cannot open the graphical display %1.</translation>
    </message>
</context>
<context>
    <name>LanguageMenu</name>
    <message>
        <source>Sprache</source>
        <translation>Language</translation>
    </message>
</context>
<context>
    <name>LinesByChargeAction</name>
    <message>
        <source>Linien ∝ Ladung</source>
        <translation>Lines ∝ charge</translation>
    </message>
</context>
<context>
    <name>MapLegend</name>
    <message>
        <source>φ in V</source>
        <translation>φ in V</translation>
    </message>
    <message>
        <source>|E| in V/m</source>
        <translation>|E| in V/m</translation>
    </message>
</context>
<context>
    <name>MeasureLabels</name>
    <message>
        <source>E = —</source>
        <translation>E = —</translation>
    </message>
    <message>
        <source>φ = —</source>
        <translation>φ = —</translation>
    </message>
    <message>
        <source>E = %1 V/m</source>
        <translation>E = %1 V/m</translation>
    </message>
    <message>
        <source>φ = %1 V</source>
        <translation>φ = %1 V</translation>
    </message>
    <message>
        <source>U = φ(A) − φ(B) = %1 V</source>
        <translation>U = φ(A) − φ(B) = %1 V</translation>
    </message>
    <message>
        <source>W = q·U = %1 J für q = %2 C</source>
        <translation>W = q·U = %1 J for q = %2 C</translation>
    </message>
    <message>
        <source>Sattelpunkt</source>
        <translation>Saddle point</translation>
    </message>
    <message>
        <source>Minimum</source>
        <translation>Minimum</translation>
    </message>
    <message>
        <source>Maximum</source>
        <translation>Maximum</translation>
    </message>
    <message>
        <source>E = 0</source>
        <translation>E = 0</translation>
    </message>
    <message>
        <source>A</source>
        <translation>A</translation>
    </message>
    <message>
        <source>B</source>
        <translation>B</translation>
    </message>
</context>
<context>
    <name>Motion</name>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Zurücksetzen</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>Schneller</source>
        <translation>Faster</translation>
    </message>
    <message>
        <source>Langsamer</source>
        <translation>Slower</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Probeladung hier starten</source>
        <translation>Start a test charge here</translation>
    </message>
    <message>
        <source>Probeladung bearbeiten…</source>
        <translation>Edit test charge…</translation>
    </message>
    <message>
        <source>Probeladung löschen</source>
        <translation>Delete test charge</translation>
    </message>
    <message>
        <source>Probeladung %1: %2</source>
        <translation>Test charge %1: %2</translation>
    </message>
    <message>
        <source>Echtzeit</source>
        <translation>Real time</translation>
    </message>
    <message>
        <source>Zeitlupe 1 : %1</source>
        <translation>Slow motion 1 : %1</translation>
    </message>
    <message>
        <source>Zeitraffer %1 : 1</source>
        <translation>Time lapse %1 : 1</translation>
    </message>
    <message>
        <source>Aufprall auf Pol %1</source>
        <translation>Hit pole %1</translation>
    </message>
    <message>
        <source>hat das Bild verlassen</source>
        <translation>has left the picture</translation>
    </message>
    <message>
        <source>Bewegung abgebrochen</source>
        <translation>Motion stopped</translation>
    </message>
    <message>
        <source>E_kin = %1   E_pot = q·φ = %2   E_ges = %3   ΔE_ges = %4</source>
        <translation>E_kin = %1   E_pot = q·φ = %2   E_tot = %3   ΔE_tot = %4</translation>
    </message>
    <message>
        <source>v₀ = %1 m/s</source>
        <translation>v₀ = %1 m/s</translation>
    </message>
    <message>
        <source>Bewegung in der Ebene z = 0</source>
        <translation>Motion in the plane z = 0</translation>
    </message>
    <message>
        <source>Startgeschwindigkeit</source>
        <translation>Start velocity</translation>
    </message>
</context>
<context>
    <name>PictureExport</name>
    <message>
        <source>Die Größe %1 × %2 Pixel ist ungültig.</source>
        <translation>The size %1 × %2 pixels is invalid.</translation>
    </message>
    <message>
        <source>Die Größe %1 × %2 Pixel ist zu groß (höchstens %3 Pixel je Seite).</source>
        <translation>The size %1 × %2 pixels is too large (at most %3 pixels a side).</translation>
    </message>
    <message>
        <source>Das Bild lässt sich für das Verhältnis %1 nicht zeichnen.</source>
        <translation>The picture cannot be drawn for the ratio %1.</translation>
    </message>
    <message>
        <source>Das PNG-Bild ließ sich nicht erzeugen.</source>
        <translation>The PNG image could not be made.</translation>
    </message>
    <message>
        <source>Das SVG-Bild ließ sich nicht erzeugen.</source>
        <translation>The SVG image could not be made.</translation>
    </message>
    <message>
        <source>Das PDF-Dokument ließ sich nicht erzeugen.</source>
        <translation>The PDF document could not be made.</translation>
    </message>
    <message>
        <source>Der Dateiname hat keine Endung; möglich sind .png, .svg und .pdf.</source>
        <translation>The file name has no suffix; possible are .png, .svg and .pdf.</translation>
    </message>
    <message>
        <source>Das Format „.%1“ ist unbekannt; möglich sind .png, .svg und .pdf.</source>
        <translation>The format “.%1” is unknown; possible are .png, .svg and .pdf.</translation>
    </message>
    <message>
        <source>Das Bild hat keine Pixel.</source>
        <translation>The picture has no pixels.</translation>
    </message>
    <message>
        <source>Der Speicher reicht nicht aus.</source>
        <translation>There is not enough memory.</translation>
    </message>
    <message>
        <source>Das Bild konnte nicht nach „%1“ exportiert werden: %2</source>
        <translation>The picture could not be exported to “%1”: %2</translation>
    </message>
</context>
<context>
    <name>PoleList</name>
    <message>
        <source>&lt;Neu erstellen&gt;</source>
        <translation>&lt;Create new&gt;</translation>
    </message>
    <message>
        <source>Pol ( %1 | %2 | %3 )</source>
        <translation>Pole ( %1 | %2 | %3 )</translation>
    </message>
</context>
<context>
    <name>PoleMenuEntries</name>
    <message>
        <source>Pol bearbeiten…</source>
        <translation>Edit Pole…</translation>
    </message>
    <message>
        <source>Pol löschen</source>
        <translation>Delete Pole</translation>
    </message>
    <message>
        <source>Positiven Pol hier einfügen</source>
        <translation>Insert Positive Pole Here</translation>
    </message>
    <message>
        <source>Negativen Pol hier einfügen</source>
        <translation>Insert Negative Pole Here</translation>
    </message>
</context>
<context>
    <name>PolePlacement</name>
    <message>
        <source>An dieser Stelle existiert bereits ein Pol!</source>
        <translation>There is already a pole at this place!</translation>
    </message>
    <message>
        <source>Pol einfügen</source>
        <translation>Insert pole</translation>
    </message>
    <message>
        <source>Pol löschen</source>
        <translation>Delete pole</translation>
    </message>
</context>
<context>
    <name>RecentFilesMenu</name>
    <message>
        <source>Die Datei „%1“ gibt es nicht mehr; sie wird aus der Liste entfernt.</source>
        <translation>The file “%1” no longer exists; it is taken off the list.</translation>
    </message>
    <message>
        <source>Liste leeren</source>
        <translation>Clear List</translation>
    </message>
</context>
<context>
    <name>Recovery</name>
    <message>
        <source>Kelmora Simulator: Der Ordner „%1“ lässt sich nicht anlegen; geänderte Szenen werden nicht für einen Absturz aufbewahrt.</source>
        <translation>Kelmora Simulator: The folder “%1” cannot be created; changed scenes are not kept in case of a crash.</translation>
    </message>
    <message>
        <source>Kelmora Simulator: Im Ordner „%1“ lässt sich nicht schreiben; geänderte Szenen werden nicht für einen Absturz aufbewahrt.</source>
        <translation>Kelmora Simulator: The folder “%1” cannot be written; changed scenes are not kept in case of a crash.</translation>
    </message>
    <message>
        <source>Kelmora Simulator: Die Wiederherstellungsdatei „%1“ konnte nicht geschrieben werden: %2</source>
        <translation>Kelmora Simulator: The recovery file “%1” could not be written: %2</translation>
    </message>
    <message>
        <source>Kelmora wurde nicht ordnungsgemäß beendet. Die nicht gespeicherten Änderungen an „%1“ wiederherstellen?</source>
        <translation>Kelmora was not shut down properly. Restore the unsaved changes to “%1”?</translation>
    </message>
</context>
<context>
    <name>RememberedState</name>
    <message>
        <source>Kelmora Simulator: Die Einstellungen in „%1“ sind beschädigt und werden nicht beachtet.</source>
        <translation>Kelmora Simulator: The settings in “%1” are damaged and are not heeded.</translation>
    </message>
    <message>
        <source>Kelmora Simulator: Die Einstellungen lassen sich nicht in „%1“ speichern; sie gelten nur bis zum Ende dieses Laufs.</source>
        <translation>Kelmora Simulator: The settings cannot be saved in “%1”; they hold only until the end of this run.</translation>
    </message>
</context>
<context>
    <name>SceneFile</name>
    <message>
        <source>„potentialMap“ und „fieldStrengthMap“ sind beide an; höchstens eine der beiden Karten kann gezeigt werden.</source>
        <translation>“potentialMap” and “fieldStrengthMap” are both on; at most one of the two maps can be shown.</translation>
    </message>
    <message>
        <source>Unerwartetes Dateiende.</source>
        <translation>Unexpected end of file.</translation>
    </message>
    <message>
        <source>Wert erwartet.</source>
        <translation>Value expected.</translation>
    </message>
    <message>
        <source>Zu tief verschachtelt (höchstens %1 Ebenen).</source>
        <translation>Nested too deeply (at most %1 levels).</translation>
    </message>
    <message>
        <source>„{“ erwartet.</source>
        <translation>“{” expected.</translation>
    </message>
    <message>
        <source>„[“ erwartet.</source>
        <translation>“[” expected.</translation>
    </message>
    <message>
        <source>„,“ oder „}“ erwartet.</source>
        <translation>“,” or “}” expected.</translation>
    </message>
    <message>
        <source>„,“ oder „]“ erwartet.</source>
        <translation>“,” or “]” expected.</translation>
    </message>
    <message>
        <source>Schlüssel in Anführungszeichen erwartet.</source>
        <translation>Key in quotation marks expected.</translation>
    </message>
    <message>
        <source>„:“ erwartet.</source>
        <translation>“:” expected.</translation>
    </message>
    <message>
        <source>Ungültige Escape-Sequenz.</source>
        <translation>Invalid escape sequence.</translation>
    </message>
    <message>
        <source>Ungültiges UTF-8.</source>
        <translation>Invalid UTF-8.</translation>
    </message>
    <message>
        <source>Zeichenkette erwartet.</source>
        <translation>String expected.</translation>
    </message>
    <message>
        <source>Steuerzeichen in einer Zeichenkette.</source>
        <translation>Control character in a string.</translation>
    </message>
    <message>
        <source>Ziffer erwartet.</source>
        <translation>Digit expected.</translation>
    </message>
    <message>
        <source>Zahl erwartet.</source>
        <translation>Number expected.</translation>
    </message>
    <message>
        <source>true oder false erwartet.</source>
        <translation>true or false expected.</translation>
    </message>
    <message>
        <source>Nach dem Ende der Szene folgt noch Text.</source>
        <translation>There is more text after the end of the scene.</translation>
    </message>
    <message>
        <source>Die Datei „%1“ kann nicht geöffnet werden: %2</source>
        <translation>The file “%1” cannot be opened: %2</translation>
    </message>
    <message>
        <source>Die Datei „%1“ konnte nicht gespeichert werden: %2</source>
        <translation>The file “%1” could not be saved: %2</translation>
    </message>
    <message>
        <source>Die Datei ist größer als %1 MB.</source>
        <translation>The file is larger than %1 MB.</translation>
    </message>
    <message>
        <source>Ganze Zahl erwartet.</source>
        <translation>Integer expected.</translation>
    </message>
    <message>
        <source>Die Zahl %1 ist zu groß.</source>
        <translation>The number %1 is too large.</translation>
    </message>
    <message>
        <source>Der Schlüssel „%1“ kommt doppelt vor.</source>
        <translation>The key “%1” occurs twice.</translation>
    </message>
    <message>
        <source>Die Datei ist leer.</source>
        <translation>The file is empty.</translation>
    </message>
    <message>
        <source>JSON-Objekt erwartet.</source>
        <translation>JSON object expected.</translation>
    </message>
    <message>
        <source>Version %1 wird nicht unterstützt (höchstens %2).</source>
        <translation>Version %1 is not supported (at most %2).</translation>
    </message>
    <message>
        <source>Ungültige Version %1.</source>
        <translation>Invalid version %1.</translation>
    </message>
    <message>
        <source>Der Schlüssel „kelmora“ fehlt; die Datei ist wohl keine Kelmora-Szene.</source>
        <translation>The key “kelmora” is missing; the file is probably not a Kelmora scene.</translation>
    </message>
    <message>
        <source>Objekt erwartet.</source>
        <translation>Object expected.</translation>
    </message>
    <message>
        <source>Liste erwartet.</source>
        <translation>List expected.</translation>
    </message>
    <message>
        <source>Zeile %1, Spalte %2: %3</source>
        <translation>Line %1, column %2: %3</translation>
    </message>
    <message>
        <source>Der Wert %1 liegt nicht zwischen %2 und %3.</source>
        <translation>The value %1 is not between %2 and %3.</translation>
    </message>
    <message>
        <source>Die Schrittweite muss größer als 0 sein.</source>
        <translation>The step size must be greater than 0.</translation>
    </message>
    <message>
        <source>Mehr als %1 Pole.</source>
        <translation>More than %1 poles.</translation>
    </message>
    <message>
        <source>: Keine endliche Zahl.</source>
        <translation>: Not a finite number.</translation>
    </message>
    <message>
        <source>Mehr als %1 Einträge.</source>
        <translation>More than %1 entries.</translation>
    </message>
    <message>
        <source>Mehr als %1 Probeladungen.</source>
        <translation>More than %1 test charges.</translation>
    </message>
    <message>
        <source>Die Masse muss größer als 0 sein.</source>
        <translation>The mass must be greater than 0.</translation>
    </message>
    <message>
        <source>Die Zeit darf nicht negativ sein.</source>
        <translation>The time must not be negative.</translation>
    </message>
</context>
<context>
    <name>SceneFileMenu</name>
    <message>
        <source>Beispiele</source>
        <translation>Examples</translation>
    </message>
</context>
<context>
    <name>SceneFiles</name>
    <message>
        <source>Kelmora-Szenen (*.kelmora)</source>
        <translation>Kelmora scenes (*.kelmora)</translation>
    </message>
    <message>
        <source>Dipol</source>
        <translation>Dipole</translation>
    </message>
    <message>
        <source>Zwei gleiche Ladungen</source>
        <translation>Two like charges</translation>
    </message>
    <message>
        <source>+2 und −1</source>
        <translation>+2 and −1</translation>
    </message>
    <message>
        <source>Quadrupol</source>
        <translation>Quadrupole</translation>
    </message>
    <message>
        <source>Zwei Ladungsreihen</source>
        <translation>Two rows of charges</translation>
    </message>
    <message>
        <source>Ladung vor leitender Ebene mit Spiegelladung</source>
        <translation>Charge near a conducting plane with its image charge</translation>
    </message>
    <message>
        <source>Öffnen</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Speichern unter</source>
        <translation>Save As</translation>
    </message>
    <message>
        <source>Änderungen an „%1“ speichern?</source>
        <translation>Save the changes to “%1”?</translation>
    </message>
    <message>
        <source>Neu</source>
        <translation>New</translation>
    </message>
    <message>
        <source>Öffnen…</source>
        <translation>Open…</translation>
    </message>
    <message>
        <source>Speichern</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Speichern unter…</source>
        <translation>Save As…</translation>
    </message>
    <message>
        <source>Unbenannt</source>
        <translation>Untitled</translation>
    </message>
</context>
<context>
    <name>ShortenedLinesNote</name>
    <message>
        <source>Feldlinien gekürzt</source>
        <translation>Field lines shortened</translation>
    </message>
</context>
<context>
    <name>TFPolEdit</name>
    <message>
        <source>Poleditor</source>
        <translation>Pole Editor</translation>
    </message>
    <message>
        <source>X:</source>
        <translation>X:</translation>
    </message>
    <message>
        <source>Y:</source>
        <translation>Y:</translation>
    </message>
    <message>
        <source>Z:</source>
        <translation>Z:</translation>
    </message>
    <message>
        <source>Ladung:</source>
        <translation>Charge:</translation>
    </message>
    <message>
        <source>Pol</source>
        <translation>Pole</translation>
    </message>
    <message>
        <source>Übernehmen</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>Löschen</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Fehler bei der Eingabe</source>
        <translation>Error in the input</translation>
    </message>
    <message>
        <source>Pol ändern</source>
        <translation>Change pole</translation>
    </message>
    <message>
        <source>Pol erstellen</source>
        <translation>Create pole</translation>
    </message>
    <message>
        <source>Pol löschen</source>
        <translation>Delete pole</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Ex: </source>
        <translation>Ex: </translation>
    </message>
    <message>
        <source>Potential: </source>
        <translation>Potential: </translation>
    </message>
    <message>
        <source>Ey: </source>
        <translation>Ey: </translation>
    </message>
    <message>
        <source>EBetrag: </source>
        <translation>|E|: </translation>
    </message>
    <message>
        <source>Beispiel</source>
        <translation>Example</translation>
    </message>
    <message>
        <source>Bereit</source>
        <translation>Ready</translation>
    </message>
    <message>
        <source>ΔV = %1 V</source>
        <translation>ΔV = %1 V</translation>
    </message>
    <message>
        <source>Pol Editor</source>
        <translation>Pole Editor</translation>
    </message>
    <message>
        <source>Plot Mode</source>
        <translation>Plot Mode</translation>
    </message>
    <message>
        <source>Vektoren</source>
        <translation>Vectors</translation>
    </message>
    <message>
        <source>Feldlinien</source>
        <translation>Field lines</translation>
    </message>
    <message>
        <source>Äquipotentiallinien</source>
        <translation>Equipotentials</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Ex:</source>
        <translation>Ex:</translation>
    </message>
    <message>
        <source>Ebetrag: </source>
        <translation>|E|: </translation>
    </message>
    <message>
        <source>Potential:</source>
        <translation>Potential:</translation>
    </message>
    <message>
        <source>Beenden</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>Pol Editor…</source>
        <translation>Pole Editor…</translation>
    </message>
    <message>
        <source>Einstellungen…</source>
        <translation>Settings…</translation>
    </message>
    <message>
        <source>Probeladung hier starten</source>
        <translation>Start a test charge here</translation>
    </message>
</context>
<context>
    <name>TForm3</name>
    <message>
        <source>Settings</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Anzahl Linien</source>
        <translation>Number of lines</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>A&amp;bbrechen</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>Arraygröße</source>
        <translation>Array size</translation>
    </message>
    <message>
        <source>Grid</source>
        <translation>Grid</translation>
    </message>
    <message>
        <source>RK Stepsize</source>
        <translation>RK Stepsize</translation>
    </message>
    <message>
        <source>Linien ∝ Ladung</source>
        <translation>Lines ∝ charge</translation>
    </message>
    <message>
        <source>Eingabefehler!</source>
        <translation>Input error!</translation>
    </message>
</context>
<context>
    <name>TMainMenuBar</name>
    <message>
        <source>Datei</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Bearbeiten</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Ansicht</source>
        <translation>View</translation>
    </message>
    <message>
        <source>Messen</source>
        <translation>Measure</translation>
    </message>
    <message>
        <source>Bewegung</source>
        <translation>Motion</translation>
    </message>
    <message>
        <source>Beispiele</source>
        <translation>Examples</translation>
    </message>
    <message>
        <source>Hilfe</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Zuletzt geöffnet</source>
        <translation>Open Recent</translation>
    </message>
    <message>
        <source>Tastenkürzel…</source>
        <translation>Shortcuts…</translation>
    </message>
    <message>
        <source>Über Kelmora…</source>
        <translation>About Kelmora…</translation>
    </message>
</context>
<context>
    <name>TPoleDrag</name>
    <message>
        <source>Pol verschieben</source>
        <translation>Move pole</translation>
    </message>
</context>
<context>
    <name>TReliefWindow</name>
    <message>
        <source>Das PNG-Bild ließ sich nicht erzeugen.</source>
        <translation>The PNG image could not be made.</translation>
    </message>
    <message>
        <source>Bild speichern</source>
        <translation>Save Image</translation>
    </message>
    <message>
        <source>PNG-Bild (*.png)</source>
        <translation>PNG image (*.png)</translation>
    </message>
    <message>
        <source>Potentialgebirge</source>
        <translation>Potential Landscape</translation>
    </message>
    <message>
        <source>x in m</source>
        <translation>x in m</translation>
    </message>
    <message>
        <source>y in m</source>
        <translation>y in m</translation>
    </message>
    <message>
        <source>φ in V</source>
        <translation>φ in V</translation>
    </message>
    <message>
        <source>Ansicht zurücksetzen</source>
        <translation>Reset View</translation>
    </message>
    <message>
        <source>Bild speichern…</source>
        <translation>Save Image…</translation>
    </message>
    <message>
        <source>Das Potentialgebirge braucht OpenGL, das auf diesem Bildschirm nicht zur Verfügung steht.</source>
        <translation>The potential landscape needs OpenGL, which is not available on this display.</translation>
    </message>
    <message>
        <source>Potentialgebirge…</source>
        <translation>Potential Landscape…</translation>
    </message>
    <message>
        <source>Möglich ist nur .png.</source>
        <translation>Only .png is possible.</translation>
    </message>
</context>
<context>
    <name>TScene</name>
    <message>
        <source>Einstellungen ändern</source>
        <translation>Change settings</translation>
    </message>
    <message>
        <source>Ebenen ändern</source>
        <translation>Change layers</translation>
    </message>
    <message>
        <source>Zoomen</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Linien ∝ Ladung</source>
        <translation>Lines ∝ charge</translation>
    </message>
</context>
<context>
    <name>TTestChargeDialog</name>
    <message>
        <source>Probeladung %1</source>
        <translation>Test charge %1</translation>
    </message>
    <message>
        <source>Ladung (C):</source>
        <translation>Charge (C):</translation>
    </message>
    <message>
        <source>Masse (kg):</source>
        <translation>Mass (kg):</translation>
    </message>
    <message>
        <source>x (m):</source>
        <translation>x (m):</translation>
    </message>
    <message>
        <source>y (m):</source>
        <translation>y (m):</translation>
    </message>
    <message>
        <source>vx (m/s):</source>
        <translation>vx (m/s):</translation>
    </message>
    <message>
        <source>vy (m/s):</source>
        <translation>vy (m/s):</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Fehler bei der Eingabe</source>
        <translation>Error in the input</translation>
    </message>
    <message>
        <source>Probeladung ändern</source>
        <translation>Change test charge</translation>
    </message>
</context>
<context>
    <name>TVoltageProfileWindow</name>
    <message>
        <source>Verlauf von A nach B</source>
        <translation>Profile from A to B</translation>
    </message>
    <message>
        <source>φ in V</source>
        <translation>φ in V</translation>
    </message>
    <message>
        <source>|E| in V/m</source>
        <translation>|E| in V/m</translation>
    </message>
    <message>
        <source>s in m</source>
        <translation>s in m</translation>
    </message>
    <message>
        <source>Exportieren…</source>
        <translation>Export…</translation>
    </message>
    <message>
        <source>Möglich sind .png und .svg.</source>
        <translation>Possible are .png and .svg.</translation>
    </message>
    <message>
        <source>Verlauf exportieren</source>
        <translation>Export Profile</translation>
    </message>
    <message>
        <source>PNG-Bild (*.png);;SVG-Grafik (*.svg)</source>
        <translation>PNG image (*.png);;SVG graphic (*.svg)</translation>
    </message>
</context>
<context>
    <name>TVoltmeterDialog</name>
    <message>
        <source>Spannungsmesser</source>
        <translation>Voltmeter</translation>
    </message>
    <message>
        <source>A (x, y) in m:</source>
        <translation>A (x, y) in m:</translation>
    </message>
    <message>
        <source>B (x, y) in m:</source>
        <translation>B (x, y) in m:</translation>
    </message>
    <message>
        <source>q in C:</source>
        <translation>q in C:</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>A&amp;bbrechen</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>Fehler bei der Eingabe</source>
        <translation>Error in the input</translation>
    </message>
    <message>
        <source>Spannungsmesser ändern</source>
        <translation>Change voltmeter</translation>
    </message>
</context>
<context>
    <name>ToolCommands</name>
    <message>
        <source>Feldfreie Punkte</source>
        <translation>Field-free points</translation>
    </message>
</context>
<context>
    <name>ToolEditing</name>
    <message>
        <source>Messsonde setzen</source>
        <translation>Place probe</translation>
    </message>
    <message>
        <source>Äquipotentiallinie setzen</source>
        <translation>Place equipotential</translation>
    </message>
    <message>
        <source>Spannung messen</source>
        <translation>Measure voltage</translation>
    </message>
    <message>
        <source>Messsonde löschen</source>
        <translation>Delete Probe</translation>
    </message>
    <message>
        <source>Äquipotentiallinie löschen</source>
        <translation>Delete Equipotential</translation>
    </message>
    <message>
        <source>Spannungsmesser löschen</source>
        <translation>Delete Voltmeter</translation>
    </message>
    <message>
        <source>Messwerkzeug verschieben</source>
        <translation>Move measuring tool</translation>
    </message>
</context>
<context>
    <name>ToolMenuEntries</name>
    <message>
        <source>Verlauf…</source>
        <translation>Profile…</translation>
    </message>
    <message>
        <source>Spannungsmesser bearbeiten…</source>
        <translation>Edit Voltmeter…</translation>
    </message>
    <message>
        <source>Messsonde hier setzen</source>
        <translation>Place Probe Here</translation>
    </message>
    <message>
        <source>Spannung messen von hier</source>
        <translation>Measure Voltage from Here</translation>
    </message>
    <message>
        <source>Äquipotentiallinie hier</source>
        <translation>Equipotential Here</translation>
    </message>
    <message>
        <source>Feldfreie Punkte</source>
        <translation>Field-Free Points</translation>
    </message>
    <message>
        <source>Messsonde setzen</source>
        <translation>Place Probe</translation>
    </message>
    <message>
        <source>Spannung messen</source>
        <translation>Measure Voltage</translation>
    </message>
    <message>
        <source>Äquipotentiallinie durch einen Punkt</source>
        <translation>Equipotential through a Point</translation>
    </message>
</context>
<context>
    <name>UndoShortcuts</name>
    <message>
        <source>Rückgängig</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Wiederherstellen</source>
        <translation>Redo</translation>
    </message>
</context>
<context>
    <name>ZoomActions</name>
    <message>
        <source>Vergrößern</source>
        <translation>Zoom In</translation>
    </message>
    <message>
        <source>Verkleinern</source>
        <translation>Zoom Out</translation>
    </message>
    <message>
        <source>Originalgröße</source>
        <translation>Original Size</translation>
    </message>
</context>
</TS>
