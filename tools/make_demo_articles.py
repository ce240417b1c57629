#!/usr/bin/python3
"""Writes the demo articles of the portal stub and the storage fixture of the content pages.

Run with Debian's python3 (standard library only):

    /usr/bin/python3 tools/make_demo_articles.py            write the files
    /usr/bin/python3 tools/make_demo_articles.py --check    compare with the committed files

It writes, from the one table ARTICLES below:
  tools/portal-stub/www/lumesta/articles/<uid>      one article document per uid;
  tools/portal-stub/www/lumesta/portaldata/69/AppService.asmx/GetNewsStatus
                                                    the content-status reply listing them all;
  tests/content/fixtures/cache.xml                  the cache index a finished sync against the
                                                    stub leaves (same stamps, so a start against
                                                    the stub with this index downloads nothing);
  tests/content/fixtures/userData.xml               the settings with the welcome page hidden.
A re-run writes the same bytes.
"""

import argparse
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
STUB = ROOT / "tools/portal-stub/www/lumesta"
FIXTURES = ROOT / "tests/content/fixtures"
BASE_PATH = "http://127.0.0.1:8765/lumesta/articles/"
IMG = "app:/assets/images/"

# uid, category id, category name, page headline, body, picture, caption,
# description headline, banner text, status stamp.
ARTICLES = [
    ("36182", "5", "Das Tavrel", "Das Tavrel im Überblick",
     "Das <b>Tavrel</b> ist eine große Forschungseinrichtung. Rund zehntausend Menschen "
     "forschen dort an Luftfahrt, Raumfahrt, Verkehr und Energie.\n\n"
     "Auf dieser Seite stellen wir dir die vier Bereiche kurz vor. Tippe in der Übersicht "
     "auf einen Bereich, um mehr zu erfahren.",
     IMG + "Verteilerseite_Tavrel_Tavrel_Infos.png", "Der Hauptstandort aus der Luft. Quelle: Tavrel",
     "Das Tavrel im Überblick",
     "Forschung für Luftfahrt, Raumfahrt, Verkehr und Energie: So arbeitet das Tavrel.",
     1767225000000),
    ("37994", "6", "Sternenhimmel", "Nutzungshinweise",
     "Einige Live-Features dieser App erfordern eine <b>Kompass-Funktion</b> in deinem Smartphone. "
     "Fehlt sie, zeigt die App einen Hinweis.\n\n"
     "Halte dein Smartphone fern von Magneten und großen Metallteilen, damit der Kompass "
     "richtig zeigt.",
     "", "", "Nutzungshinweise", "Was dein Smartphone für die Live-Ansichten braucht.",
     1767225000000),
    ("41001", "1", "Luftfahrt", "Leiser fliegen",
     "Flugzeuge sollen in Zukunft deutlich leiser werden. Im Windkanal prüfen Forscherinnen "
     "und Forscher neue Formen für Flügel und Triebwerke.\n\n"
     "Schon kleine Kanten am Flügel können das Rauschen beim Landeanflug hörbar dämpfen.",
     IMG + "Verteilerseite_Tavrel_Luftfahrt_Gross.png", "Ein Modell im Windkanal. Quelle: Tavrel",
     "Leiser fliegen",
     "Im Windkanal suchen Forscher nach Flügeln, die beim Landeanflug kaum noch rauschen. "
     "Schon kleine Kanten am Flügel helfen dabei.",
     1767225000000),
    ("41002", "1", "Luftfahrt", "Ein Labor in den Wolken",
     "Das Forschungsflugzeug des Tavrel ist ein fliegendes Labor. An Bord messen Geräte, "
     "wie sauber die Luft in zehn Kilometern Höhe ist.",
     IMG + "Verteilerseite_Tavrel_Luftfahrt_Gross.png", "Das Forschungsflugzeug im Flug. Quelle: Tavrel",
     "Ein Labor in den Wolken", "Messflüge in zehn Kilometern Höhe.",
     1767225000000),
    ("42001", "2", "Raumfahrt", "Ein Roboter für den Mars",
     "Auf dem Mars gibt es keine Werkstatt. Deshalb muss ein Roboter dort alles allein "
     "schaffen: fahren, bohren und Proben untersuchen.\n\n"
     "In einer Halle voller rotem Sand üben die Forscher mit einem Modell.",
     IMG + "Verteilerseite_Tavrel_Raumfahrt_Gross.png", "Ein Marsroboter im Testgelände. Bild: Tavrel",
     "Ein Roboter für den Mars",
     "Fahren, bohren, Proben untersuchen: Ein Roboter auf dem Mars muss alles allein schaffen.",
     1767225000000),
    ("42002", "2", "Raumfahrt", "Kometen aus der Nähe",
     "Kometen sind Reste aus der Zeit, als die Planeten entstanden. Eine Sonde hat einen "
     "Kometen zwei Jahre lang begleitet und sogar ein Landegerät abgesetzt.",
     IMG + "Verteilerseite_Tavrel_Raumfahrt_Gross.png", "Ein Komet in Sonnennähe. Bild: NASA",
     "Kometen aus der Nähe", "Eine Sonde begleitet einen Kometen.",
     1767225000000),
    ("43001", "3", "Verkehr", "Die Ampel, die mitdenkt",
     "Eine kluge Ampel zählt die Autos, Räder und Menschen an der Kreuzung und schaltet so, "
     "dass alle weniger warten müssen.",
     IMG + "Verteilerseite_Tavrel_Verkehr_Gross.png", "Eine Kreuzung im Feierabendverkehr. Bild: BMU",
     "Die Ampel, die mitdenkt", "Weniger warten an der Kreuzung.",
     1767225000000),
    ("44001", "4", "Energie", "Strom aus der Wüste",
     "In der Wüste scheint die Sonne fast jeden Tag. Spiegel bündeln ihr Licht und machen "
     "damit Dampf, der eine Turbine antreibt.",
     IMG + "Verteilerseite_Tavrel_Energie_Gross.png", "Spiegelfelder in der Sonne. Quelle: Tavrel",
     "Strom aus der Wüste", "Spiegel bündeln das Sonnenlicht.",
     1767225000000),
    ("44002", "4", "Energie", "Wasserstoff als Speicher",
     "Wind und Sonne liefern nicht immer dann Strom, wenn wir ihn brauchen. Wasserstoff kann "
     "die Energie speichern, bis sie gebraucht wird.",
     "", "", "Wasserstoff als Speicher", "Energie für windstille Tage.",
     1767225000000),
    # The three articles the stub served before the demo set: the two legal articles of the
    # side menu and an article whose body tests the reader's CDATA and entity handling.
    ("52481", "0", "Rechtliches", "Datenschutz", "<P>Text von <STRONG>Datenschutz</STRONG>.</P>",
     "https://portal.example.invalid/img/52481.jpg", "Bild: Tavrel", "Datenschutz kurz", "Über Datenschutz",
     1700000000),
    ("37421", "0", "Rechtliches", "Impressum", "<P>Text von <STRONG>Impressum</STRONG>.</P>",
     "https://portal.example.invalid/img/37421.jpg", "Bild: Tavrel", "Impressum kurz", "Über Impressum",
     1700000100),
    ("60001", "0", "Forschung", "Mondlandung",
     "<P>Text von <STRONG>Mondlandung</STRONG>: Ende ]]> &amp; & Grüße, Ä Ö Ü ß.</P>",
     "https://portal.example.invalid/img/60001.jpg", "Bild: Tavrel", "Mondlandung kurz", "Über Mondlandung",
     1767225000000),
]


def cdata(text):
    """A CDATA section holding the text exactly ("]]>" split across two sections)."""
    return "<![CDATA[" + text.replace("]]>", "]]]]><![CDATA[>") + "]]>"


def attr(text):
    return text.replace("&", "&amp;").replace('"', "&quot;").replace("<", "&lt;")


def element(text):
    return text.replace("&", "&amp;").replace("<", "&lt;")


def article_xml(a, indent):
    uid, cid, cat, headline, body, image, caption, descr, banner, _ = a
    i = indent
    return (
        f'{i}<data uid="{attr(uid)}">\n'
        f'{i}  <category cid="{attr(cid)}">{element(cat)}</category>\n'
        f"{i}  <page>\n"
        f"{i}    <headline>{cdata(headline)}</headline>\n"
        f"{i}    <content>{cdata(body)}</content>\n"
        f"{i}    <image>{element(image)}</image>\n"
        f"{i}    <caption>{cdata(caption)}</caption>\n"
        f"{i}  </page>\n"
        f"{i}  <description>\n"
        f"{i}    <headline>{cdata(descr)}</headline>\n"
        f"{i}    <content>{cdata('')}</content>\n"
        f"{i}    <image></image>\n"
        f"{i}  </description>\n"
        f"{i}  <banner>\n"
        f"{i}    <headline>{cdata('')}</headline>\n"
        f"{i}    <content>{cdata(banner)}</content>\n"
        f"{i}  </banner>\n"
        f"{i}</data>\n"
    )


DECLARATION = '<?xml version="1.0" encoding="utf-8" ?>'

TLE = ("1 25544U 98067A   12356.31492895  .00013180  00000-0  21339-3 0  87002 25544 051.6476 "
       "271.9428 0017279 070.3316 290.0056 15.51984345211236")


def outputs():
    files = {}
    for a in ARTICLES:
        files[STUB / "articles" / a[0]] = DECLARATION + "\n" + article_xml(a, "")
    status = ['<?xml version="1.0" encoding="utf-8"?>', "<newsstatus>",
              f"  <basepath>{BASE_PATH}</basepath>", "  <contentlist>"]
    for a in ARTICLES:
        status.append(f'    <news name="{attr(a[3])}" src="{a[0]}" lastupdate="{a[9]}" />')
    status += ["  </contentlist>", "</newsstatus>", ""]
    files[STUB / "portaldata/69/AppService.asmx/GetNewsStatus"] = "\n".join(status)

    cache = [DECLARATION + "<data>", "<statusList>"]
    for a in ARTICLES:
        cache.append(f'  <item name="{attr(a[3])}" src="{a[0]}" lastupdate="{a[9]}"/>')
    cache.append("</statusList>")
    cache.append("<contentList>")
    for a in ARTICLES:
        cache.append(article_xml(a, "  ").rstrip("\n"))
    cache += ["</contentList>", "<imageList/>", "</data>", ""]
    files[FIXTURES / "cache.xml"] = "\n".join(cache)

    files[FIXTURES / "userData.xml"] = (
        DECLARATION + "<data><lastCheckForUpdates>0</lastCheckForUpdates>"
        "<hiddenContents><![CDATA[,WELCOME]]></hiddenContents>"
        f"<issTle>{TLE}</issTle>"
        '<homeLatLng lat="51.3090209" lng="9.4762981"/><lastGpsLatLng lat="NaN" lng="NaN"/>'
        "<enableBanner>true</enableBanner><enableGeolocation>false</enableGeolocation>"
        "<enableNotifications>true</enableNotifications><activeAlarms><item/></activeAlarms></data>\n")
    return files


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--check", action="store_true", help="compare with the committed files")
    args = parser.parse_args()
    differ = False
    for path, text in outputs().items():
        data = text.encode("utf-8")
        if args.check:
            if not path.exists() or path.read_bytes() != data:
                print(f"differs: {path.relative_to(ROOT)}")
                differ = True
        else:
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_bytes(data)
    return 1 if differ else 0


if __name__ == "__main__":
    sys.exit(main())
