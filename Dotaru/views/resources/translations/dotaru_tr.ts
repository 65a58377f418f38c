<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="tr_TR">
<context>
    <name>SectionInfo</name>
    <message>
        <source>Apps</source>
        <translation>Uygulamalar</translation>
    </message>
    <message>
        <source>Dictionary</source>
        <translation>Sözlük</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Ayarlar</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Yardım</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Hakkında</translation>
    </message>
    <message>
        <source>%1 — Dotaru</source>
        <translation>%1 — Dotaru</translation>
    </message>
</context>
<context>
    <name>StandardDictionaryDialogs</name>
    <message>
        <source>JSON files (*.json)</source>
        <translation>JSON dosyaları (*.json)</translation>
    </message>
    <message>
        <source>Merge</source>
        <translation>Birleştir</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Değiştir</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Vazgeç</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Tamam</translation>
    </message>
    <message>
        <source>Import Dictionary</source>
        <translation>Sözlüğü İçe Aktar</translation>
    </message>
    <message>
        <source>Export Dictionary</source>
        <translation>Sözlüğü Dışa Aktar</translation>
    </message>
</context>
<context>
    <name>dotaru::AboutView</name>
    <message>
        <source>Updates come with the system&apos;s package manager.</source>
        <translation>Güncellemeler sistemin paket yöneticisiyle gelir.</translation>
    </message>
    <message>
        <source>Dotaru</source>
        <translation>Dotaru</translation>
    </message>
    <message>
        <source>Turns ASCII Turkish into proper Turkish while you type, in the apps you choose.</source>
        <translation>Siz yazarken, seçtiğiniz uygulamalarda ASCII Türkçeyi düzgün Türkçeye çevirir.</translation>
    </message>
    <message>
        <source>Made by the Dotaru developers.</source>
        <translation>Dotaru geliştiricilerinin eseridir.</translation>
    </message>
    <message>
        <source>Acknowledgements</source>
        <translation>Teşekkürler</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>bilinmiyor</translation>
    </message>
    <message>
        <source>Version %1 (%2)</source>
        <translation>Sürüm %1 (%2)</translation>
    </message>
    <message>
        <source>Free software under the %1 licence.</source>
        <translation>%1 lisansıyla özgür yazılımdır.</translation>
    </message>
    <message>
        <source>Report a problem</source>
        <translation>Sorun bildirin</translation>
    </message>
</context>
<context>
    <name>dotaru::AccessibilityQuestion</name>
    <message>
        <source>Dotaru</source>
        <translation>Dotaru</translation>
    </message>
    <message>
        <source>Turn on accessibility?</source>
        <translation>Erişilebilirlik açılsın mı?</translation>
    </message>
    <message>
        <source>Dotaru uses the desktop&apos;s accessibility interface to read the word you select and to place its spelling menu next to it.

Without it, Dotaru reads the selected word from the primary selection (the text you last selected), and the menu opens at the pointer. The setting belongs to the desktop and stays on after Dotaru quits. You can turn it on later in Settings.</source>
        <translation>Dotaru, seçtiğiniz kelimeyi okumak ve yazım menüsünü kelimenin yanına yerleştirmek için masaüstünün erişilebilirlik arayüzünü kullanır.

Erişilebilirlik kapalıyken Dotaru seçili kelimeyi birincil seçimden (en son seçtiğiniz metin) okur ve menü işaretçinin olduğu yerde açılır. Bu ayar masaüstünündür ve Dotaru kapandıktan sonra da açık kalır. Daha sonra Ayarlar&apos;dan açabilirsiniz.</translation>
    </message>
    <message>
        <source>Turn on</source>
        <translation>Aç</translation>
    </message>
    <message>
        <source>Not now</source>
        <translation>Şimdi değil</translation>
    </message>
</context>
<context>
    <name>dotaru::AccessibilityRow</name>
    <message>
        <source>Turn on</source>
        <translation>Aç</translation>
    </message>
    <message>
        <source>Accessibility</source>
        <translation>Erişilebilirlik</translation>
    </message>
    <message>
        <source>Turn on accessibility</source>
        <translation>Erişilebilirliği aç</translation>
    </message>
    <message>
        <source>Lets Dotaru read the word you select and place the spelling menu next to it. Without it, the word is read from the primary selection and the menu opens at the pointer. The setting belongs to the desktop and stays on after Dotaru quits.</source>
        <translation>Dotaru&apos;nun seçtiğiniz kelimeyi okumasını ve yazım menüsünü kelimenin yanına yerleştirmesini sağlar. Kapalıyken kelime birincil seçimden okunur ve menü işaretçinin olduğu yerde açılır. Bu ayar masaüstünündür ve Dotaru kapandıktan sonra da açık kalır.</translation>
    </message>
    <message>
        <source>Accessibility did not turn on: the session&apos;s accessibility service (at-spi2-core) does not answer. Install `at-spi2-core` if it is missing, log out and in again, then click &quot;Turn on&quot;.</source>
        <translation>Erişilebilirlik açılmadı: oturumun erişilebilirlik hizmeti (at-spi2-core) yanıt vermiyor. Eksikse `at-spi2-core` paketini kurun, oturumu kapatıp yeniden açın, sonra &quot;Aç&quot; düğmesine tıklayın.</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Açık</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Kapalı</translation>
    </message>
</context>
<context>
    <name>dotaru::AcknowledgementsDialog</name>
    <message>
        <source>Licence</source>
        <translation>Lisans</translation>
    </message>
    <message>
        <source>turkish.el by Deniz Yuret, under the MIT licence.</source>
        <translation>Deniz Yuret&apos;in turkish.el&apos;i, MIT lisansıyla.</translation>
    </message>
    <message>
        <source>libsodium by Frank Denis, under the ISC licence.</source>
        <translation>Frank Denis&apos;in libsodium&apos;u, ISC lisansıyla.</translation>
    </message>
    <message>
        <source>Acknowledgements</source>
        <translation>Teşekkürler</translation>
    </message>
    <message>
        <source>The correction engine is a port of turkish.el, the Turkish deasciifier by Deniz Yuret, whose context patterns decide every letter.</source>
        <translation>Düzeltme motoru, Deniz Yuret&apos;in Türkçe harf düzelticisi turkish.el&apos;in bir uyarlamasıdır; her harfe onun bağlam kalıpları karar verir.</translation>
    </message>
    <message>
        <source>Updates are checked with Dotaru&apos;s own updater; their signatures are verified with libsodium.</source>
        <translation>Güncellemeler Dotaru&apos;nun kendi güncelleyicisiyle denetlenir; imzaları libsodium ile doğrulanır.</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Bitti</translation>
    </message>
</context>
<context>
    <name>dotaru::AppRowView</name>
    <message>
        <source>Not installed</source>
        <translation>Yüklü değil</translation>
    </message>
    <message>
        <source>Correct in %1</source>
        <translation>%1 içinde düzelt</translation>
    </message>
</context>
<context>
    <name>dotaru::AppsView</name>
    <message>
        <source>Search apps</source>
        <translation>Uygulama ara</translation>
    </message>
    <message>
        <source>Apps</source>
        <translation>Uygulamalar</translation>
    </message>
    <message>
        <source>No apps found</source>
        <translation>Uygulama bulunamadı</translation>
    </message>
</context>
<context>
    <name>dotaru::DictionaryEntryList</name>
    <message>
        <source>Remove</source>
        <translation>Kaldır</translation>
    </message>
    <message>
        <source>Remove %1</source>
        <translation>Kaldır: %1</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Selected</source>
        <translation>Seçili</translation>
    </message>
</context>
<context>
    <name>dotaru::DictionaryView</name>
    <message>
        <source>Add</source>
        <translation>Ekle</translation>
    </message>
    <message>
        <source>Dictionary</source>
        <translation>Sözlük</translation>
    </message>
    <message>
        <source>Spellings</source>
        <translation>Yazılışlar</translation>
    </message>
    <message>
        <source>Typed</source>
        <translation>Yazılan</translation>
    </message>
    <message>
        <source>Spelling</source>
        <translation>Yazılış</translation>
    </message>
    <message>
        <source>Add spelling</source>
        <translation>Yazılış ekle</translation>
    </message>
    <message>
        <source>A spelling replaces the typed word in every enabled app.</source>
        <translation>Bir yazılış, her etkin uygulamada yazılan kelimenin yerini alır.</translation>
    </message>
    <message>
        <source>Ignored words</source>
        <translation>Yok sayılan kelimeler</translation>
    </message>
    <message>
        <source>Word</source>
        <translation>Kelime</translation>
    </message>
    <message>
        <source>Add ignored word</source>
        <translation>Yok sayılan kelime ekle</translation>
    </message>
    <message>
        <source>Export…</source>
        <translation>Dışa Aktar…</translation>
    </message>
    <message>
        <source>Import…</source>
        <translation>İçe Aktar…</translation>
    </message>
    <message>
        <source>Save your spellings and ignored words to a file, or load them from one. An import either merges with what is here, with the file winning on a conflict, or replaces it.</source>
        <translation>Yazılışlarınızı ve yok sayılan kelimelerinizi bir dosyaya kaydedin ya da bir dosyadan yükleyin. İçe aktarma ya buradakilerle birleşir (çakışmada dosya kazanır) ya da onların yerini alır.</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Kaldır</translation>
    </message>
    <message>
        <source>Recently undone</source>
        <translation>Son geri alınanlar</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Temizle</translation>
    </message>
    <message>
        <source>Clear recently undone</source>
        <translation>Son geri alınanları temizle</translation>
    </message>
    <message>
        <source>Add spelling…</source>
        <translation>Yazılış ekle…</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>Yok say</translation>
    </message>
    <message>
        <source>Add spelling for %1</source>
        <translation>%1 için yazılış ekle</translation>
    </message>
    <message>
        <source>Ignore %1</source>
        <translation>%1 kelimesini yok say</translation>
    </message>
    <message>
        <source>Dotaru Dictionary</source>
        <translation>Dotaru Sözlüğü</translation>
    </message>
    <message>
        <source>The dictionary could not be saved.</source>
        <translation>Sözlük kaydedilemedi.</translation>
    </message>
    <message>
        <source>This file could not be read as a Dotaru dictionary.</source>
        <translation>Bu dosya bir Dotaru sözlüğü olarak okunamadı.</translation>
    </message>
    <message>
        <source>Merge the file with your dictionary, or replace it?</source>
        <translation>Dosya sözlüğünüzle birleştirilsin mi, yoksa sözlüğünüzün yerini mi alsın?</translation>
    </message>
    <message>
        <source>Dictionary imported</source>
        <translation>Sözlük içe aktarıldı</translation>
    </message>
    <message>
        <source>Spellings: %1. Ignored words: %2.</source>
        <translation>Yazılışlar: %1. Yok sayılan kelimeler: %2.</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Geri Al</translation>
    </message>
    <message>
        <source>Undo removal</source>
        <translation>Kaldırmayı geri al</translation>
    </message>
    <message>
        <source>Remove %1</source>
        <translation>Kaldır: %1</translation>
    </message>
    <message>
        <source>Type a word and its spelling first.</source>
        <translation>Önce bir kelime ve yazılışını girin.</translation>
    </message>
    <message>
        <source>Type the word the spelling is for.</source>
        <translation>Yazılışın hangi kelime için olduğunu girin.</translation>
    </message>
    <message>
        <source>The typed side is one word, without blanks.</source>
        <translation>Yazılan taraf boşluksuz tek bir kelimedir.</translation>
    </message>
    <message>
        <source>The typed side is one word, without punctuation.</source>
        <translation>Yazılan taraf noktalama işareti olmadan tek bir kelimedir.</translation>
    </message>
    <message>
        <source>Type the spelling.</source>
        <translation>Yazılışı girin.</translation>
    </message>
    <message>
        <source>Type a word to ignore first.</source>
        <translation>Önce yok sayılacak bir kelime girin.</translation>
    </message>
    <message>
        <source>Removed “%1”.</source>
        <translation>“%1” kaldırıldı.</translation>
    </message>
    <message>
        <source>Removed %1 entries.</source>
        <translation>%1 kayıt kaldırıldı.</translation>
    </message>
    <message>
        <source>This dictionary was saved by a newer version of Dotaru.</source>
        <translation>Bu sözlük Dotaru&apos;nun daha yeni bir sürümüyle kaydedilmiş.</translation>
    </message>
    <message>
        <source>Update Dotaru, then import the file again.</source>
        <translation>Dotaru&apos;yu güncelleyin, sonra dosyayı yeniden içe aktarın.</translation>
    </message>
    <message>
        <source>The file has %1 and %2. Replace deletes your current spellings and ignored words.</source>
        <translation>Dosyada %1 ve %2 var. Değiştir, şu anki yazılışlarınızı ve yok sayılan kelimelerinizi siler.</translation>
    </message>
    <message numerus="yes">
        <source>%n spellings</source>
        <translation>
            <numerusform>%n yazılış</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n ignored words</source>
        <translation>
            <numerusform>%n yok sayılan kelime</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>dotaru::GreenSwitch</name>
    <message>
        <source>On</source>
        <translation>Açık</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Kapalı</translation>
    </message>
</context>
<context>
    <name>dotaru::HelpView</name>
    <message>
        <source>Getting started</source>
        <translation>Başlarken</translation>
    </message>
    <message>
        <source>Type Turkish without the special letters: `nasilsin omer` becomes `nasılsın ömer`.</source>
        <translation>Türkçeyi özel harfler olmadan yazın: `nasilsin omer`, `nasılsın ömer` olur.</translation>
    </message>
    <message>
        <source>How it works</source>
        <translation>Nasıl çalışır</translation>
    </message>
    <message>
        <source>Tab never corrects, so completion sees what you typed.</source>
        <translation>Tab hiçbir zaman düzeltmez; böylece otomatik tamamlama yazdığınızı görür.</translation>
    </message>
    <message>
        <source>Words that look like code are never touched: anything with `/ \ . = _ ~ $ @ :` or a digit, a leading, trailing or double hyphen (`-rf`, `--force`), and single letters. A hyphen between letters is fine: `kultur-sanat` becomes `kültür-sanat`.</source>
        <translation>Koda benzeyen kelimelere hiç dokunulmaz: `/ \ . = _ ~ $ @ :` ya da bir rakam içeren, başında, sonunda veya art arda kısa çizgi olan (`-rf`, `--force`) her şey ve tek harfler. Harfler arasındaki kısa çizgi sorun değildir: `kultur-sanat`, `kültür-sanat` olur.</translation>
    </message>
    <message>
        <source>Some words are right both ways (`su` and `şu`). If one comes out wrong, select it and press %1 to pick the other spelling.</source>
        <translation>Bazı kelimeler iki türlü de doğrudur (`su` ve `şu`). Biri yanlış çıkarsa onu seçin ve öbür yazılışı seçmek için %1 tuşlarına basın.</translation>
    </message>
    <message>
        <source>Undo a correction</source>
        <translation>Bir düzeltmeyi geri almak</translation>
    </message>
    <message>
        <source>Every word you undo is listed under Dictionary &gt; Recently undone, so you can fix it for good.</source>
        <translation>Geri aldığınız her kelime Sözlük &gt; Son geri alınanlar altında listelenir; böylece onu kalıcı olarak düzeltebilirsiniz.</translation>
    </message>
    <message>
        <source>Dictionary</source>
        <translation>Sözlük</translation>
    </message>
    <message>
        <source>Spellings</source>
        <translation>Yazılışlar</translation>
    </message>
    <message>
        <source>For words Dotaru gets wrong or does not know, usually chat forms. Type the word as you write it, then how it should be spelled: `napiyorsun` → `napıyorsun`.</source>
        <translation>Dotaru&apos;nun yanlış düzelttiği ya da bilmediği kelimeler için; genellikle sohbet dilindeki biçimler. Kelimeyi sizin yazdığınız gibi, ardından nasıl yazılması gerektiğini girin: `napiyorsun` → `napıyorsun`.</translation>
    </message>
    <message>
        <source>A spelling wins over everything else, in every enabled app.</source>
        <translation>Bir yazılış, her etkin uygulamada her şeyden önce gelir.</translation>
    </message>
    <message>
        <source>It follows the case you type: `Napiyorsun` gives `Napıyorsun`, `NAPIYORSUN` gives `NAPIYORSUN`.</source>
        <translation>Yazdığınız büyük-küçük harfe uyar: `Napiyorsun` yazınca `Napıyorsun`, `NAPIYORSUN` yazınca `NAPIYORSUN` olur.</translation>
    </message>
    <message>
        <source>The typed side is one word. The spelling may be longer: `slm` → `selam`, `nbr` → `ne haber`.</source>
        <translation>Yazılan taraf tek kelimedir. Yazılış daha uzun olabilir: `slm` → `selam`, `nbr` → `ne haber`.</translation>
    </message>
    <message>
        <source>Ignored words</source>
        <translation>Yok sayılan kelimeler</translation>
    </message>
    <message>
        <source>Words Dotaru should never change, such as names, brands or English words that look Turkish.</source>
        <translation>Dotaru&apos;nun hiç değiştirmemesi gereken kelimeler: adlar, markalar ya da Türkçeye benzeyen İngilizce kelimeler gibi.</translation>
    </message>
    <message>
        <source>To add a spelling or an ignored word without opening this window, select the word in any app and use a shortcut (see &quot;Shortcuts for a selected word&quot;).</source>
        <translation>Bu pencereyi açmadan bir yazılış ya da yok sayılan kelime eklemek için kelimeyi herhangi bir uygulamada seçin ve bir kısayol kullanın (bkz. &quot;Seçili kelime için kısayollar&quot;).</translation>
    </message>
    <message>
        <source>Recently undone</source>
        <translation>Son geri alınanlar</translation>
    </message>
    <message>
        <source>The words you undid since Dotaru started. &quot;Add spelling…&quot; fills in the spelling fields, &quot;Ignore&quot; adds the word to Ignored words, and &quot;Clear&quot; empties the list. The list is never saved.</source>
        <translation>Dotaru başladığından beri geri aldığınız kelimeler. &quot;Yazılış ekle…&quot; yazılış alanlarını doldurur, &quot;Yok say&quot; kelimeyi Yok sayılan kelimelere ekler, &quot;Temizle&quot; listeyi boşaltır. Liste hiç kaydedilmez.</translation>
    </message>
    <message>
        <source>Export and import</source>
        <translation>Dışa ve içe aktarma</translation>
    </message>
    <message>
        <source>Remove an entry with its minus button, right click &gt; Remove, or select it and press Delete.</source>
        <translation>Bir girdiyi eksi düğmesiyle, sağ tık &gt; Kaldır ile ya da seçip Delete&apos;e basarak kaldırın.</translation>
    </message>
    <message>
        <source>Switch Dotaru on and off</source>
        <translation>Dotaru&apos;yu açıp kapatmak</translation>
    </message>
    <message>
        <source>Shortcuts for a selected word</source>
        <translation>Seçili kelime için kısayollar</translation>
    </message>
    <message>
        <source>Select a word in any app and press a shortcut. Record other shortcuts in Settings.</source>
        <translation>Herhangi bir uygulamada bir kelime seçin ve bir kısayola basın. Ayarlar&apos;da başka kısayollar kaydedebilirsiniz.</translation>
    </message>
    <message>
        <source>Add spelling (%1): opens the Dictionary with the word filled in, ready for its spelling.</source>
        <translation>Yazılış ekle (%1): Sözlük&apos;ü kelime doldurulmuş ve yazılışı girilmeye hazır olarak açar.</translation>
    </message>
    <message>
        <source>Other spellings (%1): shows the word&apos;s other spellings, such as şu for su. Pick one with the arrow keys and Return, or press its number.</source>
        <translation>Diğer yazılışlar (%1): kelimenin su için şu gibi diğer yazılışlarını gösterir. Birini ok tuşları ve Return ile seçin ya da numarasına basın.</translation>
    </message>
    <message>
        <source>Some apps, such as VS Code, only let Dotaru add the word: what you typed does not come back, and other spellings do not open.</source>
        <translation>VS Code gibi bazı uygulamalar Dotaru&apos;nun yalnızca kelimeyi eklemesine izin verir: yazdığınız geri gelmez ve diğer yazılışlar açılmaz.</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Dil</translation>
    </message>
    <message>
        <source>Privacy</source>
        <translation>Gizlilik</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Yardım</translation>
    </message>
    <message>
        <source>not set</source>
        <translation>ayarlanmadı</translation>
    </message>
    <message>
        <source>Let Dotaru see what you type: Settings &gt; How Dotaru sees keys says how in this session (see &quot;Turning Dotaru on&quot;). Turn on Accessibility there too, for the shortcuts on a selected word.</source>
        <translation>Dotaru&apos;nun yazdıklarınızı görmesini sağlayın: bunun bu oturumda nasıl olacağını Ayarlar&apos;daki &quot;Dotaru tuşları nasıl görüyor&quot; satırı söyler (bkz. &quot;Dotaru&apos;yu devreye almak&quot;). Seçili kelime kısayolları için Erişilebilirlik&apos;i de oradan açın.</translation>
    </message>
    <message>
        <source>Turning Dotaru on</source>
        <translation>Dotaru&apos;yu devreye almak</translation>
    </message>
    <message>
        <source>GNOME on Wayland</source>
        <translation>Wayland&apos;de GNOME</translation>
    </message>
    <message>
        <source>In Settings, click &quot;Add Turkish (Dotaru)&quot;, or add it yourself in GNOME&apos;s Settings &gt; Keyboard &gt; Input Sources.</source>
        <translation>Ayarlar&apos;da &quot;Turkish (Dotaru) ekle&quot; düğmesine tıklayın ya da onu kendiniz GNOME&apos;un Ayarlar &gt; Klavye &gt; Girdi Kaynakları bölümünden ekleyin.</translation>
    </message>
    <message>
        <source>Switch to &quot;Turkish (Dotaru)&quot; with Super+Space. Your keyboard layout stays as it is.</source>
        <translation>Super+Space ile &quot;Turkish (Dotaru)&quot; girdi kaynağına geçin. Klavye düzeniniz olduğu gibi kalır.</translation>
    </message>
    <message>
        <source>In Settings, click &quot;Enable the extension&quot;. Dotaru&apos;s GNOME Shell extension tells it which app is in front; without it, Dotaru corrects in none of them.</source>
        <translation>Ayarlar&apos;da &quot;Uzantıyı etkinleştir&quot; düğmesine tıklayın. Dotaru&apos;nun GNOME Shell uzantısı, öndeki uygulamanın hangisi olduğunu Dotaru&apos;ya bildirir; uzantı olmadan Dotaru hiçbir uygulamada düzeltme yapmaz.</translation>
    </message>
    <message>
        <source>X11</source>
        <translation>X11</translation>
    </message>
    <message>
        <source>X11 keyboard access works by itself: Dotaru sees keys as soon as it runs.</source>
        <translation>X11 klavye erişimi kendiliğinden çalışır: Dotaru açılır açılmaz tuşları görür.</translation>
    </message>
    <message>
        <source>A word finished by Return</source>
        <translation>Return ile biten kelime</translation>
    </message>
    <message>
        <source>The input method corrects it before the new line. X11 keyboard access cannot: the app may already have acted on Return, so the word stays as you typed it.</source>
        <translation>Giriş yöntemi onu yeni satırdan önce düzeltir. X11 klavye erişimi düzeltemez: uygulama Return&apos;e çoktan tepki vermiş olabilir, bu yüzden kelime yazdığınız gibi kalır.</translation>
    </message>
    <message>
        <source>When you finish a word with space or punctuation (with the input method, Return too), Dotaru corrects that word and only that word.</source>
        <translation>Bir kelimeyi boşluk ya da noktalama işaretiyle (giriş yöntemiyle Return ile de) bitirdiğinizde Dotaru o kelimeyi ve yalnızca o kelimeyi düzeltir.</translation>
    </message>
    <message>
        <source>In Apps, switch on the apps you want Dotaru to correct in, for example Firefox, Thunderbird or LibreOffice. Or, with an app in front, choose &quot;Enabled in…&quot; from the tray menu.</source>
        <translation>Uygulamalar bölümünde Dotaru&apos;nun düzeltme yapmasını istediğiniz uygulamaları açın, örneğin Firefox, Thunderbird ya da LibreOffice. Ya da bir uygulama öndeyken tepsi menüsünden &quot;… için etkin&quot; seçeneğini seçin.</translation>
    </message>
    <message>
        <source>Every other app is left alone. The tray icon is dimmed when Dotaru does nothing in the app in front.</source>
        <translation>Diğer uygulamalara dokunulmaz. Dotaru öndeki uygulamada bir şey yapmıyorken tepsi simgesi soluklaşır.</translation>
    </message>
    <message>
        <source>Dotaru lives in the tray: click its icon for the tray menu. On a desktop without a tray, start Dotaru again to open this window; closing it keeps Dotaru running, and Ctrl+Q quits.</source>
        <translation>Dotaru sistem tepsisinde durur: tepsi menüsü için simgesine tıklayın. Tepsisi olmayan bir masaüstünde bu pencereyi açmak için Dotaru&apos;yu yeniden başlatın; pencereyi kapatmak Dotaru&apos;yu kapatmaz, Ctrl+Q ise Dotaru&apos;dan çıkar.</translation>
    </message>
    <message>
        <source>Launchers such as rofi, dmenu or KRunner are left alone, even over an enabled app. Terminals are not supported.</source>
        <translation>rofi, dmenu ya da KRunner gibi başlatıcılar, etkin bir uygulamanın üzerinde açılsalar bile kendi hâllerine bırakılır. Uçbirimler desteklenmez.</translation>
    </message>
    <message>
        <source>Press Backspace right after a correction to get back what you typed. After Return there is no undo, because the app may already have acted (a chat app sends the message).</source>
        <translation>Yazdığınızı geri almak için düzeltmeden hemen sonra Backspace&apos;e basın. Return&apos;den sonra geri alma yoktur, çünkü uygulama çoktan harekete geçmiş olabilir (bir sohbet uygulaması mesajı gönderir).</translation>
    </message>
    <message>
        <source>Export… saves your spellings and ignored words to a file, for a backup or another computer. Import… asks whether to merge or replace. Merge adds a file&apos;s words to yours; when both have the same typed word, the file&apos;s spelling wins. Replace deletes your words first.</source>
        <translation>Dışa Aktar…, yazılışlarınızı ve yok sayılan kelimelerinizi yedek için ya da başka bir bilgisayar için bir dosyaya kaydeder. İçe Aktar…, birleştirmeyi mi değiştirmeyi mi istediğinizi sorar. Birleştir, dosyadaki kelimeleri sizinkilere ekler; ikisinde de aynı yazılan kelime varsa dosyanın yazılışı geçerli olur. Değiştir, önce sizin kelimelerinizi siler.</translation>
    </message>
    <message>
        <source>Use the switch at the top of the tray menu or of this window, or press %1 in any app. Record another shortcut in Settings.</source>
        <translation>Tepsi menüsünün ya da bu pencerenin en üstündeki anahtarı kullanın veya herhangi bir uygulamada %1 tuşlarına basın. Ayarlar&apos;da başka bir kısayol kaydedebilirsiniz.</translation>
    </message>
    <message>
        <source>On Wayland, Dotaru&apos;s shortcuts work in the text fields the input method serves. To switch Dotaru from anywhere, give the command `dotaru --toggle` a shortcut in your desktop&apos;s keyboard settings.</source>
        <translation>Wayland&apos;de Dotaru&apos;nun kısayolları giriş yönteminin hizmet verdiği metin alanlarında çalışır. Dotaru&apos;yu her yerden açıp kapatmak için masaüstünüzün klavye ayarlarında `dotaru --toggle` komutuna bir kısayol verin.</translation>
    </message>
    <message>
        <source>Ignore (%1): adds the word to Ignored words. If Dotaru changed it, what you typed comes back. The tray icon flashes.</source>
        <translation>Yok say (%1): kelimeyi Yok sayılan kelimelere ekler. Dotaru onu değiştirdiyse yazdığınız geri gelir. Tepsi simgesi yanıp söner.</translation>
    </message>
    <message>
        <source>Dotaru speaks English and Turkish and follows the language of your session. To use the other one for Dotaru alone, start it with `LANGUAGE=tr` or `LANGUAGE=en` in front, for example `LANGUAGE=en dotaru`.</source>
        <translation>Dotaru Türkçe ve İngilizce konuşur ve oturumunuzun dilini izler. Yalnızca Dotaru için öbür dili kullanmak isterseniz onu önüne `LANGUAGE=tr` ya da `LANGUAGE=en` koyarak başlatın, örneğin `LANGUAGE=tr dotaru`.</translation>
    </message>
    <message>
        <source>What you type stays in memory: the current word and the last few characters. Nothing is stored, logged or sent anywhere. Only your Dictionary, the app list and your settings are saved, on this computer in `~/.config/dotaru/settings.json`.</source>
        <translation>Yazdıklarınız bellekte kalır: o anki kelime ve son birkaç karakter. Hiçbir şey saklanmaz, günlüğe yazılmaz ya da bir yere gönderilmez. Yalnızca Sözlüğünüz, uygulama listesi ve ayarlarınız bu bilgisayarda, `~/.config/dotaru/settings.json` dosyasına kaydedilir.</translation>
    </message>
    <message>
        <source>Dotaru sees what you type in one of two ways: as an input method (through IBus or Fcitx5), or through X11 keyboard access. Settings says which one works in this session.</source>
        <translation>Dotaru yazdıklarınızı iki yoldan biriyle görür: bir giriş yöntemi olarak (IBus ya da Fcitx5 üzerinden) ya da X11 klavye erişimiyle. Bu oturumda hangisinin çalıştığını Ayarlar söyler.</translation>
    </message>
    <message>
        <source>The input method corrects only while Dotaru itself runs. Without it, keys pass through as you typed them.</source>
        <translation>Giriş yöntemi yalnızca Dotaru&apos;nun kendisi çalışırken düzeltir. Dotaru çalışmıyorsa tuşlar yazdığınız gibi geçer.</translation>
    </message>
    <message>
        <source>KDE Plasma, sway and other desktops with Fcitx5</source>
        <translation>Fcitx5 ile KDE Plasma, sway ve diğer masaüstleri</translation>
    </message>
    <message>
        <source>Install the package dotaru-fcitx5.</source>
        <translation>dotaru-fcitx5 paketini kurun.</translation>
    </message>
    <message>
        <source>On KDE Plasma on Wayland, choose Fcitx 5 in Plasma&apos;s settings under Input Devices &gt; Virtual Keyboard (Input &amp; Output &gt; Keyboard &gt; Virtual Keyboard in Plasma 6). Dotaru learns which app is in front by itself: there is nothing else to turn on.</source>
        <translation>Wayland&apos;deki KDE Plasma&apos;da, Plasma ayarlarının Giriş Aygıtları &gt; Sanal Klavye bölümünde (Plasma 6&apos;da Giriş ve Çıkış &gt; Klavye &gt; Sanal Klavye) Fcitx 5&apos;i seçin. Önde hangi uygulamanın olduğunu Dotaru kendisi öğrenir: açmanız gereken başka bir şey yok.</translation>
    </message>
    <message>
        <source>On sway and other wlroots desktops, add `exec fcitx5 -d` to the sway config and set `GTK_IM_MODULE=fcitx`, `QT_IM_MODULE=fcitx` and `XMODIFIERS=@im=fcitx` in your environment. `FCITX_ENABLE_SYNC_MODE=1` is recommended for GTK apps.</source>
        <translation>sway ve diğer wlroots masaüstlerinde sway yapılandırmasına `exec fcitx5 -d` satırını ekleyin, ortamınızda `GTK_IM_MODULE=fcitx`, `QT_IM_MODULE=fcitx` ve `XMODIFIERS=@im=fcitx` değişkenlerini tanımlayın. GTK uygulamaları için `FCITX_ENABLE_SYNC_MODE=1` önerilir.</translation>
    </message>
    <message>
        <source>In Fcitx5&apos;s input method settings (`fcitx5-configtool`), put &quot;Turkish (Dotaru)&quot; first in the group, or alone. Your keyboard layout stays as it is.</source>
        <translation>Fcitx5&apos;in giriş yöntemi ayarlarında (`fcitx5-configtool`) &quot;Turkish (Dotaru)&quot; yöntemini gruptaki ilk sıraya koyun ya da gruba tek başına koyun. Klavye düzeniniz olduğu gibi kalır.</translation>
    </message>
    <message>
        <source>Known not to work well with Fcitx5: GTK 4 apps, and Qt 6 apps when you type fast and press Return (a line break can land inside a later word). Apps that do not show the input method their text, such as xterm, get your keys uncorrected; on X11, X11 keyboard access corrects them.</source>
        <translation>Fcitx5 ile iyi çalışmadığı bilinenler: GTK 4 uygulamaları ve hızlı yazıp Return&apos;e bastığınızda Qt 6 uygulamaları (satır sonu sonraki bir kelimenin içine düşebilir). Metnini giriş yöntemine göstermeyen uygulamalarda, örneğin xterm&apos;de, tuşlarınız düzeltilmeden geçer; X11&apos;de bunları X11 klavye erişimi düzeltir.</translation>
    </message>
    <message>
        <source>The input method is better where IBus or Fcitx5 runs. On GNOME, add &quot;Turkish (Dotaru)&quot; as above. On other desktops, run `im-config -n ibus`, log out and in again, then choose the input source &quot;Turkish (Dotaru)&quot;, or set up Fcitx5 as above. In the text fields the input method serves, X11 keyboard access stands aside.</source>
        <translation>IBus&apos;ın ya da Fcitx5&apos;in çalıştığı yerde giriş yöntemi daha iyidir. GNOME&apos;da &quot;Turkish (Dotaru)&quot; girdi kaynağını yukarıdaki gibi ekleyin. Diğer masaüstlerinde `im-config -n ibus` komutunu çalıştırın, oturumu kapatıp yeniden açın, ardından &quot;Turkish (Dotaru)&quot; girdi kaynağını seçin ya da Fcitx5&apos;i yukarıdaki gibi kurun. Giriş yönteminin hizmet verdiği metin alanlarında X11 klavye erişimi devreden çıkar.</translation>
    </message>
</context>
<context>
    <name>dotaru::KeyAccessRow</name>
    <message>
        <source>Add Turkish (Dotaru)</source>
        <translation>Turkish (Dotaru) ekle</translation>
    </message>
    <message>
        <source>Enable the extension</source>
        <translation>Uzantıyı etkinleştir</translation>
    </message>
    <message>
        <source>How Dotaru sees keys</source>
        <translation>Dotaru tuşları nasıl görüyor</translation>
    </message>
    <message>
        <source>Add the input source Turkish (Dotaru)</source>
        <translation>Turkish (Dotaru) girdi kaynağını ekle</translation>
    </message>
    <message>
        <source>Enable Dotaru&apos;s GNOME Shell extension</source>
        <translation>Dotaru&apos;nun GNOME Shell uzantısını etkinleştir</translation>
    </message>
    <message>
        <source>Input method</source>
        <translation>Giriş yöntemi</translation>
    </message>
    <message>
        <source>X11 keyboard access</source>
        <translation>X11 klavye erişimi</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Yok</translation>
    </message>
    <message>
        <source>Dotaru corrects through the input source &quot;Turkish (Dotaru)&quot;, words finished by Return too.</source>
        <translation>Dotaru, &quot;Turkish (Dotaru)&quot; girdi kaynağı üzerinden düzeltir; Return ile biten kelimeleri de.</translation>
    </message>
    <message>
        <source>Dotaru sees keys through the X server. It cannot correct a word finished by Return: the app may have acted on it already. The input method can.</source>
        <translation>Dotaru tuşları X sunucusu üzerinden görür. Return ile biten bir kelimeyi düzeltemez: uygulama ona çoktan tepki vermiş olabilir. Giriş yöntemi düzeltebilir.</translation>
    </message>
    <message>
        <source>Dotaru cannot see keys in this session, so it does not correct as you type.</source>
        <translation>Dotaru bu oturumda tuşları göremiyor, bu yüzden siz yazarken düzeltme yapmaz.</translation>
    </message>
    <message>
        <source>To use the input method, add &quot;Turkish (Dotaru)&quot; to your input sources. Switch between input sources with Super+Space.</source>
        <translation>Giriş yöntemini kullanmak için &quot;Turkish (Dotaru)&quot; girdi kaynağını ekleyin. Girdi kaynakları arasında Super+Space ile geçiş yaparsınız.</translation>
    </message>
    <message>
        <source>To use the input method, switch to the input source &quot;Turkish (Dotaru)&quot; with Super+Space.</source>
        <translation>Giriş yöntemini kullanmak için Super+Space ile &quot;Turkish (Dotaru)&quot; girdi kaynağına geçin.</translation>
    </message>
    <message>
        <source>To use the input method, run `im-config -n ibus`, log out and in again, then choose the input source &quot;Turkish (Dotaru)&quot;.</source>
        <translation>Giriş yöntemini kullanmak için `im-config -n ibus` komutunu çalıştırın, oturumu kapatıp yeniden açın, ardından &quot;Turkish (Dotaru)&quot; girdi kaynağını seçin.</translation>
    </message>
    <message>
        <source>Dotaru&apos;s GNOME Shell extension tells it which app is in front. If it does not start once enabled, log out and in again.</source>
        <translation>Dotaru&apos;nun GNOME Shell uzantısı, öndeki uygulamanın hangisi olduğunu Dotaru&apos;ya bildirir. Etkinleştirdikten sonra çalışmazsa oturumu kapatıp yeniden açın.</translation>
    </message>
    <message>
        <source>Dotaru cannot tell which app is in front in this session, so it corrects in none of them.</source>
        <translation>Dotaru bu oturumda öndeki uygulamanın hangisi olduğunu bilemiyor, bu yüzden hiçbir uygulamada düzeltme yapmaz.</translation>
    </message>
    <message>
        <source>Your input sources could not be changed.</source>
        <translation>Girdi kaynaklarınız değiştirilemedi.</translation>
    </message>
    <message>
        <source>The extension could not be enabled.</source>
        <translation>Uzantı etkinleştirilemedi.</translation>
    </message>
    <message>
        <source>To use the input method, choose Fcitx 5 in Plasma&apos;s settings under Input Devices &gt; Virtual Keyboard (Input &amp; Output &gt; Keyboard &gt; Virtual Keyboard in Plasma 6), then put &quot;Turkish (Dotaru)&quot; first in Fcitx5&apos;s input methods (`fcitx5-configtool`).</source>
        <translation>Giriş yöntemini kullanmak için Plasma ayarlarının Giriş Aygıtları &gt; Sanal Klavye bölümünde (Plasma 6&apos;da Giriş ve Çıkış &gt; Klavye &gt; Sanal Klavye) Fcitx 5&apos;i seçin, ardından Fcitx5&apos;in giriş yöntemlerinde (`fcitx5-configtool`) &quot;Turkish (Dotaru)&quot; yöntemini ilk sıraya koyun.</translation>
    </message>
    <message>
        <source>To use the input method, start Fcitx5 from your sway config (`exec fcitx5 -d`), set `GTK_IM_MODULE=fcitx`, `QT_IM_MODULE=fcitx` and `XMODIFIERS=@im=fcitx`, then put &quot;Turkish (Dotaru)&quot; first in Fcitx5&apos;s input methods (`fcitx5-configtool`).</source>
        <translation>Giriş yöntemini kullanmak için Fcitx5&apos;i sway yapılandırmanızdan başlatın (`exec fcitx5 -d`), `GTK_IM_MODULE=fcitx`, `QT_IM_MODULE=fcitx` ve `XMODIFIERS=@im=fcitx` değişkenlerini tanımlayın, ardından Fcitx5&apos;in giriş yöntemlerinde (`fcitx5-configtool`) &quot;Turkish (Dotaru)&quot; yöntemini ilk sıraya koyun.</translation>
    </message>
    <message>
        <source>With Fcitx5, GTK 4 apps are known not to work well, nor Qt 6 apps when you type fast and press Return. See Help.</source>
        <translation>Fcitx5 ile GTK 4 uygulamalarının ve hızlı yazıp Return&apos;e bastığınızda Qt 6 uygulamalarının iyi çalışmadığı bilinir. Yardım&apos;a bakın.</translation>
    </message>
    <message>
        <source>Or, with Fcitx5, put &quot;Turkish (Dotaru)&quot; first in its input methods (`fcitx5-configtool`).</source>
        <translation>Ya da Fcitx5 ile, giriş yöntemlerinde (`fcitx5-configtool`) &quot;Turkish (Dotaru)&quot; yöntemini ilk sıraya koyun.</translation>
    </message>
</context>
<context>
    <name>dotaru::MainView</name>
    <message>
        <source>Sections</source>
        <translation>Bölümler</translation>
    </message>
    <message>
        <source>Dotaru keeps correcting when this window is closed. Run Dotaru again from the applications menu to show this window.</source>
        <translation>Bu pencere kapatıldığında Dotaru düzeltmeye devam eder. Bu pencereyi yeniden göstermek için Dotaru&apos;yu uygulamalar menüsünden yeniden çalıştırın.</translation>
    </message>
    <message>
        <source>Quit Dotaru</source>
        <translation>Dotaru&apos;dan Çık</translation>
    </message>
    <message>
        <source>Close Window</source>
        <translation>Pencereyi Kapat</translation>
    </message>
</context>
<context>
    <name>dotaru::MenuSwitchView</name>
    <message>
        <source>On</source>
        <translation>Açık</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Kapalı</translation>
    </message>
</context>
<context>
    <name>dotaru::OnOffHeader</name>
    <message>
        <source>Dotaru</source>
        <translation>Dotaru</translation>
    </message>
    <message>
        <source>Off. Nothing is corrected.</source>
        <translation>Kapalı. Hiçbir şey düzeltilmiyor.</translation>
    </message>
    <message>
        <source>On. No apps enabled yet.</source>
        <translation>Açık. Henüz etkin uygulama yok.</translation>
    </message>
    <message numerus="yes">
        <source>On in %n apps.</source>
        <translation>
            <numerusform>%n uygulamada açık.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>dotaru::SettingsView</name>
    <message>
        <source>Your settings could not be read or saved: %1</source>
        <translation>Ayarlarınız okunamadı ya da kaydedilemedi: %1</translation>
    </message>
    <message>
        <source>Your settings file could not be read, so Dotaru started with the default settings. The file was moved here: %1</source>
        <translation>Ayar dosyanız okunamadı, bu yüzden Dotaru varsayılan ayarlarla başladı. Dosya şuraya taşındı: %1</translation>
    </message>
    <message>
        <source>Your settings file had become unreadable, so Dotaru saved a new one. The old file was moved here: %1</source>
        <translation>Ayar dosyanız okunamaz hâle gelmişti, bu yüzden Dotaru yenisini kaydetti. Eski dosya şuraya taşındı: %1</translation>
    </message>
    <message>
        <source>Open Dotaru at login</source>
        <translation>Oturum açılınca Dotaru&apos;yu başlat</translation>
    </message>
    <message>
        <source>Check words against the Turkish dictionary</source>
        <translation>Sözcükleri Türkçe sözlükle denetle</translation>
    </message>
    <message>
        <source>Also checks each corrected word against the Turkish and English spelling dictionaries, so that English words, abbreviations and words the patterns miss come out right.</source>
        <translation>Düzeltilen her sözcüğü Türkçe ve İngilizce yazım sözlükleriyle de denetler; böylece İngilizce sözcükler, kısaltmalar ve kalıpların kaçırdığı sözcükler de doğru çıkar.</translation>
    </message>
    <message>
        <source>Unavailable: %1</source>
        <translation>Kullanılamıyor: %1</translation>
    </message>
    <message>
        <source>Switch Dotaru on and off</source>
        <translation>Dotaru&apos;yu aç ve kapat</translation>
    </message>
    <message>
        <source>Ignore the selected word</source>
        <translation>Seçili kelimeyi yok say</translation>
    </message>
    <message>
        <source>Add a spelling for the selected word</source>
        <translation>Seçili kelime için yazılış ekle</translation>
    </message>
    <message>
        <source>Choose another spelling for the selected word</source>
        <translation>Seçili kelime için başka bir yazılış seç</translation>
    </message>
    <message>
        <source>What Dotaru needs</source>
        <translation>Dotaru&apos;nun gerekenleri</translation>
    </message>
    <message>
        <source>Dotaru saves its settings in `%1`: the apps you switched on, your Dictionary, the shortcuts, the window&apos;s place and the update settings.</source>
        <translation>Dotaru ayarlarını `%1` dosyasına kaydeder: açtığınız uygulamalar, Sözlüğünüz, kısayollar, pencerenin yeri ve güncelleme ayarları.</translation>
    </message>
</context>
<context>
    <name>dotaru::ShortcutRecorder</name>
    <message>
        <source>Clear shortcut</source>
        <translation>Kısayolu temizle</translation>
    </message>
    <message>
        <source>Type a shortcut…</source>
        <translation>Kısayola basın…</translation>
    </message>
    <message>
        <source>not set</source>
        <translation>ayarlanmadı</translation>
    </message>
    <message>
        <source>Reset to default</source>
        <translation>Varsayılana döndür</translation>
    </message>
    <message>
        <source>%1 is already the shortcut for “%2”. Record another one.</source>
        <translation>%1 zaten “%2” için kullanılıyor. Başka bir kısayol kaydedin.</translation>
    </message>
    <message>
        <source>Another program uses this shortcut. Record another one, or close that program and press the shortcut here.</source>
        <translation>Bu kısayolu başka bir program kullanıyor. Başka bir kısayol kaydedin ya da o programı kapatıp kısayola burada basın.</translation>
    </message>
</context>
<context>
    <name>dotaru::StatusItemController</name>
    <message>
        <source>Dotaru</source>
        <translation>Dotaru</translation>
    </message>
    <message>
        <source>Dotaru: off</source>
        <translation>Dotaru: kapalı</translation>
    </message>
    <message>
        <source>Dotaru: on in %1</source>
        <translation>Dotaru: %1 için açık</translation>
    </message>
    <message>
        <source>Dotaru: on</source>
        <translation>Dotaru: açık</translation>
    </message>
    <message>
        <source>Enabled in %1</source>
        <translation>%1 için etkin</translation>
    </message>
    <message>
        <source>Apps…</source>
        <translation>Uygulamalar…</translation>
    </message>
    <message>
        <source>Dictionary…</source>
        <translation>Sözlük…</translation>
    </message>
    <message>
        <source>Settings…</source>
        <translation>Ayarlar…</translation>
    </message>
    <message>
        <source>Help…</source>
        <translation>Yardım…</translation>
    </message>
    <message>
        <source>About Dotaru</source>
        <translation>Dotaru Hakkında</translation>
    </message>
    <message>
        <source>Check for Updates…</source>
        <translation>Güncellemeleri Denetle…</translation>
    </message>
    <message>
        <source>Quit Dotaru</source>
        <translation>Dotaru&apos;dan Çık</translation>
    </message>
</context>
<context>
    <name>dotaru::UpdateSettingsSection</name>
    <message>
        <source>Check for Updates…</source>
        <translation>Güncellemeleri Denetle…</translation>
    </message>
    <message>
        <source>Check for updates automatically</source>
        <translation>Güncellemeleri otomatik olarak denetle</translation>
    </message>
    <message>
        <source>Download and install updates automatically</source>
        <translation>Güncellemeleri otomatik olarak indir ve kur</translation>
    </message>
    <message>
        <source>Updates</source>
        <translation>Güncellemeler</translation>
    </message>
    <message>
        <source>never</source>
        <translation>hiç</translation>
    </message>
    <message>
        <source>Last checked: %1</source>
        <translation>Son denetim: %1</translation>
    </message>
</context>
<context>
    <name>dotaru::VariantPopup</name>
    <message>
        <source>Other spellings of %1</source>
        <translation>%1 için diğer yazılışlar</translation>
    </message>
</context>
</TS>
