package com.qx.service;

/** The project service class of a test platform side; it records into the framework class's log. */
public class JniService {
    public JniService() {}

    private static void call(String name, String signature, Object... arguments) {
        com.qx.jni.JniService.record("project", name, signature, arguments);
    }
    private static String answerOf(String name, String fallback) {
        return com.qx.jni.JniService.answerOf(name, fallback);
    }

    public static void initSdk(int type) { call("initSdk", "(I)V", type); }
    public static void hideLogo() { call("hideLogo", "()V"); }
    public static void vibrate(int duration) { call("vibrate", "(I)V", duration); }
    public static void onLogin(int type) { call("onLogin", "(I)V", type); }
    public static boolean isVisitor() {
        call("isVisitor", "()Z");
        return Boolean.parseBoolean(answerOf("isVisitor", "false"));
    }
    public static void toShare(String title, String content, String url) {
        call("toShare", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", title, content, url);
    }
    public static void rate(int stars) { call("rate", "(I)V", stars); }
    public static void downloadApp(String url) { call("downloadApp", "(Ljava/lang/String;)V", url); }
    public static void OnCheckHotfix() { call("OnCheckHotfix", "()V"); }
    public static int getVersionCode() {
        call("getVersionCode", "()I");
        return Integer.parseInt(answerOf("getVersionCode", "0"));
    }
    public static void OnLoginOut() { call("OnLoginOut", "()V"); }
    public static String getAlbumPath() {
        call("getAlbumPath", "()Ljava/lang/String;");
        return answerOf("getAlbumPath", "");
    }
    public static void subscribeState(String text) { call("subscribeState", "(Ljava/lang/String;)V", text); }
    public static void buylyCatchException(String text) {
        call("buylyCatchException", "(Ljava/lang/String;)V", text);
    }
    public static void ChangeOrientation(int orientation) { call("ChangeOrientation", "(I)V", orientation); }
    public static void StatOpenAppTime(String key, String network) {
        call("StatOpenAppTime", "(Ljava/lang/String;Ljava/lang/String;)V", key, network);
    }
    /** A project method called by its action name. */
    public static void shareScreenshot(String text) { call("shareScreenshot", "(Ljava/lang/String;)V", text); }
    public static String readNotchHeight(String text) {
        call("readNotchHeight", "(Ljava/lang/String;)Ljava/lang/String;", text);
        return answerOf("readNotchHeight", "");
    }
}
